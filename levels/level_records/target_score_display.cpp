/*
 * Puts the stored high score of the active scene, in the current game mode, on the StatCounter of
 * the same object. Awake takes both links and Start uses them once, so nothing here follows a
 * score that changes later in the level.
 */
#include "levels/level_records/target_score_display.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_records/level_record_text.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

using namespace level_record_text;

void TargetScoreDisplay::Awake() {
  targetScore = engine::Ref<StatCounter>(GetComponent<StatCounter>());
  leveldata = Table();
}

void TargetScoreDisplay::Start() {
  StatCounter* counter = Live(targetScore);
  PersistantLevelDataManager* table = Live(leveldata);
  // With either link gone, the counter keeps the count it already had.
  if (!counter || !table) return;
  counter->SetCount(
      table->GetHighscore(engine::SceneManager::GetActiveScene().buildIndex, GameModeManager::GetGameMode()));
}

void RegisterTargetScoreDisplayClass() {
  engine::ClassDB::Class<TargetScoreDisplay, engine::Behaviour>("TargetScoreDisplay")
      .Field("targetScore", &TargetScoreDisplay::targetScore)
      .Field("leveldata", &TargetScoreDisplay::leveldata);
}

}  // namespace game
