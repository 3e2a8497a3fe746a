#pragma once

#include "engine/core/component.h"

namespace game {

// Gives the audio source of its object a random pitch when created, and may start it.
class QzRandomPitch final : public engine::Behaviour {
 public:
  // Scene data.
  float minPitch = 1.0f;
  float maxPitch = 1.0f;
  bool playOnStart = false;

  void Awake() override;
  void Start() override;
};

void RegisterQzRandomPitchClass();

}  // namespace game
