#pragma once

#include "engine/core/component.h"

namespace game {

// Enters its own object into the unique-tag registry under the object's tag when created.
class CachedTag final : public engine::Behaviour {
 public:
  void Awake() override;
};

void RegisterCachedTagClass();

}  // namespace game
