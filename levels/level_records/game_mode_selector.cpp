/*
 * Forwards menu values to GameModeManager and keeps no state of its own.
 */
#include "levels/level_records/game_mode_selector.h"

#include "engine/core/class_db.h"
#include "levels/game_modes/game_mode_manager.h"

namespace game {

// The cast checks no range, so the caller must pass the number of a GameModes enumerator.
void GameModeSelector::SetMode(std::int32_t mode) { GameModeManager::SetGameMode(static_cast<GameModes>(mode)); }

void GameModeSelector::SetInitialLevel(std::int32_t level) { GameModeManager::SetInitialLevel(level); }

void RegisterGameModeSelectorClass() {
  engine::ClassDB::Class<GameModeSelector, engine::Behaviour>("GameModeSelector")
      .Method("SetMode", &GameModeSelector::SetMode)
      .Method("SetInitialLevel", &GameModeSelector::SetInitialLevel);
}

}  // namespace game
