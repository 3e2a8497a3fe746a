#pragma once

#include "engine/core/component.h"

namespace game {

// The persistent parent of objects detached from the scene they were spawned in: the pool hangs
// every reused instance under it, and effects and thrown pieces are parked there. After every
// scene load it destroys its inactive children. Its object bears the tag "DynamicBin".
class DynamicBin final : public engine::Behaviour {
 public:
  // The most recently created bin, or null once it is gone.
  [[nodiscard]] static DynamicBin* GetInstance();
  [[nodiscard]] static bool InstanceExists() { return GetInstance() != nullptr; }

  // Destroys (at the end of the frame) every direct child whose own active flag is off.
  void PurgeDisabledChildren();
  // Post-load phase 1 of every scene load.
  void OnPostLoad();

  void Awake() override;
  void OnDestroy() override;
};

void RegisterDynamicBinClass();

}  // namespace game
