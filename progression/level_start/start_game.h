#pragma once

#include "engine/core/component.h"

namespace game {

// The start of play: the hero's movement is switched on and set up at once.
class StartGame final : public engine::Behaviour {
 public:
  void StartTheGame();
};

void RegisterStartGameClass();

}  // namespace game
