#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
}

namespace game {

// Opens an elevator's doors a while after a scene event asks: its own sound and every door
// animation's default clip.
class Elevator final : public engine::Behaviour {
 public:
  // Scene data.
  float delay = 0.0f;
  std::vector<engine::Ref<engine::Animation>> doorAnimations;

  // "DelayedOpen" after `delay` seconds of game time.
  void OpenElevator();
  void DelayedOpen();
};

void RegisterElevatorClass();

}  // namespace game
