/*
 * Shows a mode's name and its medals as earned over available. Awake fetches the table, fills both
 * texts and subscribes Refresh to the level-data-loaded event; enabling the object refreshes the
 * count too, and OnDestroy unsubscribes.
 */
#include "levels/level_records/game_mode_medal_counter.h"

#include <string>

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_records/level_record_text.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

using namespace level_record_text;

void GameModeMedalCounter::Refresh() {
  PersistantLevelDataManager* table = Live(levelData);
  if (!table) return;
  // Both counts are read in the same refresh, so the two halves of the fraction belong to the same
  // state of the table.
  Write(medalCounter, Fraction(table->GetModeMedalEarnedCount(modeType), table->GetModeMaxMedals(modeType)));
}

void GameModeMedalCounter::Awake() {
  levelData = Table();
  Write(modeName, GameModeManager::GetModeName(modeType));
  Refresh();
  Listen(this);
}

void GameModeMedalCounter::OnEnable() { Refresh(); }
void GameModeMedalCounter::OnDestroy() { StopListening(this); }

void RegisterGameModeMedalCounterClass() {
  engine::ClassDB::Class<GameModeMedalCounter, engine::Behaviour>("GameModeMedalCounter")
      .Field("medalCounter", &GameModeMedalCounter::medalCounter)
      .Field("modeType", &GameModeMedalCounter::modeType)
      .Field("modeName", &GameModeMedalCounter::modeName)
      .Field("levelData", &GameModeMedalCounter::levelData);
}

}  // namespace game
