/*
 * Shows a mode's name and the best score saved for it. Awake fetches the table, writes both texts
 * and subscribes Refresh to the level-data-loaded event, so a later load rewrites the score;
 * OnDestroy unsubscribes.
 */
#include "levels/level_records/game_mode_highscore_display.h"

#include <string>

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_records/level_record_text.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

using namespace level_record_text;

void GameModeHighscoreDisplay::Refresh() {
  // With no live table the old score text stays, and no zero is written in its place.
  if (PersistantLevelDataManager* table = Live(levelData))
    Write(scoreDisplay, "Best: " + std::to_string(table->GetModeScore(modeType)));
}

void GameModeHighscoreDisplay::Awake() {
  levelData = Table();
  // The name comes from GameModeManager, so it is written even when there is no table.
  Write(modeName, GameModeManager::GetModeName(modeType));
  Refresh();
  Listen(this);
}

void GameModeHighscoreDisplay::OnEnable() { Refresh(); }
void GameModeHighscoreDisplay::OnDestroy() { StopListening(this); }

void RegisterGameModeHighscoreDisplayClass() {
  engine::ClassDB::Class<GameModeHighscoreDisplay, engine::Behaviour>("GameModeHighscoreDisplay")
      .Field("scoreDisplay", &GameModeHighscoreDisplay::scoreDisplay)
      .Field("modeType", &GameModeHighscoreDisplay::modeType)
      .Field("modeName", &GameModeHighscoreDisplay::modeName)
      .Field("levelData", &GameModeHighscoreDisplay::levelData);
}

}  // namespace game
