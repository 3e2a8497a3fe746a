#pragma once

#include "engine/core/component.h"

namespace game {

// Keeps its object's audio source sounding while the pause control pauses all audio, then
// disables itself.
class PausedSoundListener final : public engine::Behaviour {
 public:
  void Awake() override;
};

void RegisterPausedSoundListenerClass();

}  // namespace game
