/*
 * Registers the helper's pause methods by name; the three Pause overloads share one name, so each
 * needs a cast to select its signature.
 */
#include "framework/time/pause_game_control_helper.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterPauseGameControlHelperClass() {
  using Helper = PauseGameControlHelper;
  engine::ClassDB::Class<Helper, engine::Behaviour>("PauseGameControlHelper")
      .Method("Pause", static_cast<void (Helper::*)(bool, bool)>(&Helper::Pause))
      .Method("Pause", static_cast<void (Helper::*)()>(&Helper::Pause))
      .Method("Pause", static_cast<void (Helper::*)(bool)>(&Helper::Pause))
      .Method("Unpause", &Helper::Unpause);
}

}  // namespace game
