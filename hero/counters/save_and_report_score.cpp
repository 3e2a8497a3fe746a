/*
 * Start copies the two counter references from the tagged score object. The save call then picks
 * one of them by scoring type, compares it with the level table's record and goes on to the
 * leaderboards.
 */
#include "hero/counters/save_and_report_score.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/persistant_level_data_manager.h"
#include "store/leaderboards/leaderboard_manager.h"

namespace game {

void SaveAndReportScore::Start() {
  // Without the tagged object or its ScoreCounter, both fields keep their scene values.
  engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject("ScoreCounter");
  if (const ScoreCounter* score = tagged ? tagged->GetComponent<ScoreCounter>() : nullptr) {
    scoreCounter = score->scoreCounter;
    accuracyCounter = score->accuracyCounter;
  }
}

void SaveAndReportScore::SaveAndReportScoreForNonMedalModes() {
  // Medal modes keep their records elsewhere.
  if (GameModeManager::GetTallyScreenType() == GameModeSettings::TallyScreenType::Medal) return;
  const GameModes gameMode = GameModeManager::GetGameMode();
  // The active scene's build index is the level key, so the call has to come before another scene
  // becomes active.
  const std::int32_t level = gameObject()->world().activeScene().buildIndex;
  if (PersistantLevelDataManager* table = PersistantLevelDataManager::GetInstance()) {
    const bool accuracy = GameModeManager::GetScoringType() == GameModeSettings::ScoringType::Accuracy;
    const StatCounter* counter = Live(accuracy ? accuracyCounter : scoreCounter);
    // A missing counter ends the whole call, leaderboard steps included; a missing table skips
    // only the record.
    if (!counter) return;
    const std::int32_t newScore = counter->Count();
    // A tie writes nothing: with 500 stored, 500 is ignored and 501 replaces it.
    if (table->GetHighscore(level, gameMode) < newScore) table->SetHighscore(level, newScore, gameMode);
  }
  // Passes only level and mode, not the score.
  LeaderboardManager::SubmitOnlineScore(level, static_cast<std::int32_t>(gameMode));
  if (LeaderboardManager* leaderboards = LeaderboardManager::instance())
    leaderboards->RetrieveOnlineScoresForPlayer(level, static_cast<std::int32_t>(gameMode));
}

void RegisterSaveAndReportScoreClass() {
  using S = SaveAndReportScore;
  engine::ClassDB::Class<S, engine::Behaviour>("SaveAndReportScore")
      .Field("scoreCounter", &S::scoreCounter)
      .Field("accuracyCounter", &S::accuracyCounter)
      .Method("SaveAndReportScoreForNonMedalModes", &S::SaveAndReportScoreForNonMedalModes);
}

}  // namespace game
