#pragma once

#include "engine/core/component.h"

namespace game {

// Bends its object's audio source pitch with the engine's time scale (slow motion lowers it);
// the pitch returns to the original when the component is disabled.
class ChangePitchWithTimeScale final : public engine::Behaviour {
 public:
  // Scene data: 0 leaves the pitch alone, 1 follows the time scale fully.
  float timeScaleEffectFactor = 1.0f;
  // The source's pitch when the component was created.
  float originalPitch = 1.0f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

void RegisterChangePitchWithTimeScaleClass();

}  // namespace game
