#pragma once

#include "engine/core/component.h"
#include "framework/time/pause_game_control.h"

namespace game {

// Offers the pause requests to scene events and animation events.
class PauseGameControlHelper final : public engine::Behaviour {
 public:
  void Pause(bool pause, bool pauseSound) { PauseGameControl::PauseStatic(pause, pauseSound); }
  void Pause() { PauseGameControl::PauseStatic(); }
  void Pause(bool pauseSound) { PauseGameControl::PauseStatic(pauseSound); }
  void Unpause() { PauseGameControl::UnpauseStatic(); }
};

void RegisterPauseGameControlHelperClass();

}  // namespace game
