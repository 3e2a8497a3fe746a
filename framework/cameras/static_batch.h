#pragma once

#include "engine/core/component.h"

namespace game {

// Combines the static meshes under its object into static batches after the scene has loaded
// (post-load phase 2).
class StaticBatch final : public engine::Behaviour {
 public:
  bool activated = true;

  void OnPostLoad();

  void Awake() override;
  void OnDestroy() override;
};

void RegisterStaticBatchClass();

}  // namespace game
