/*
 * Answers questions about one level record: its leaderboard ids and how a score stands against the
 * medal thresholds. The medal methods get their list from Thresholds, so the choice of list per
 * mode is made in one place, and a mode without a list yields zero or false. They compare
 * strictly, so a score equal to a threshold has not earned it.
 */
#include "levels/level_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/class_db.h"
#include "levels/game_modes/game_mode_manager.h"

namespace game {

void LevelData::Initialise() {
  // The default value counts as unset, so a record cannot keep build index 0 through this call.
  // Precision thresholds get no fallback and may stay empty.
  if (sceneIndex == 0) sceneIndex = std::numeric_limits<std::int32_t>::max();
  if (displayName.empty()) displayName = "Placeholder";
  if (medalAwardValues.empty()) medalAwardValues = {0, 499, 999};
}

std::string LevelData::GetChapterLeaderboardID(GameModes mode) const {
  return chapterScoreLeaderboardID + GameModeManager::GetModeLeaderboardSuffix(mode);
}

std::string LevelData::GetLevelScoreLeaderboardID(GameModes mode) const {
  return levelScoreLeaderboardID + GameModeManager::GetModeLeaderboardSuffix(mode);
}

// The pointer refers to this record's own list, so it must not outlive the record. Null means that
// the mode has no medals at all.
const std::vector<std::int32_t>* LevelData::Thresholds(GameModes mode) const {
  if (mode == GameModes::Story) return &medalAwardValues;
  if (mode == GameModes::Precision) return &precisionAwardValues;
  return nullptr;
}

std::int32_t LevelData::GetMaxMedals(GameModes mode) const {
  const std::vector<std::int32_t>* thresholds = Thresholds(mode);
  return thresholds ? static_cast<std::int32_t>(thresholds->size()) : 0;
}

std::int32_t LevelData::GetMedalEarnedCount(std::int32_t score, GameModes mode) const {
  const std::vector<std::int32_t>* thresholds = Thresholds(mode);
  if (!thresholds) return 0;
  std::int32_t count = 0;
  for (std::int32_t threshold : *thresholds) {
    // Stopping at the first threshold not passed relies on ascending order. With 0, 499 and 999, a
    // score of 499 passes only 0 and gives 1, while a score of 0 gives none.
    if (threshold >= score) break;
    ++count;
  }
  return count;
}

bool LevelData::GetMedalIndexEarned(std::int32_t score, GameModes mode, std::int32_t medalIndex) const {
  const std::vector<std::int32_t>* thresholds = Thresholds(mode);
  // The range is checked before the index is used, so an unknown medal reads as not earned.
  if (!thresholds || medalIndex < 0 || medalIndex >= static_cast<std::int32_t>(thresholds->size())) return false;
  return (*thresholds)[static_cast<std::size_t>(medalIndex)] < score;
}

float LevelData::GetCurrentMedalPercentage(std::int32_t score, std::int32_t currentMedal, GameModes mode) const {
  const std::vector<std::int32_t>* thresholds = Thresholds(mode);
  // A negative medal count has no threshold before it: it reads as nothing earned yet.
  if (!thresholds || currentMedal < 0 || currentMedal >= static_cast<std::int32_t>(thresholds->size())) return 0.0f;
  const auto index = static_cast<std::size_t>(currentMedal);
  const std::int32_t next = (*thresholds)[index];
  // With thresholds 0, 499 and 999, medal 2 and score 749, this gives (749 - 499) / (999 - 499) =
  // 0.5.
  const std::int32_t previous = index == 0 ? 0 : (*thresholds)[index - 1];
  // Equal neighbours would divide by zero. A first threshold of 0 also ends here, since its
  // previous value is 0.
  if (previous == next) return 0.0f;
  // Widening to double before subtracting keeps large scores from overflowing the integer range.
  const float f = static_cast<float>((static_cast<double>(score) - previous) / (static_cast<double>(next) - previous));
  if (f < 0.0f) return 0.0f;
  return std::min(f, 1.0f);
}

void RegisterLevelDataClass() {
  engine::ClassDB::Enum<MissionLocation>("MissionLocation", {{"None", MissionLocation::None},
                                                             {"Tropics", MissionLocation::Tropics},
                                                             {"Metropolis", MissionLocation::Metropolis},
                                                             {"Desert", MissionLocation::Desert}});
  engine::ClassDB::Class<LevelData, engine::Behaviour>("LevelData")
      .Field("sceneIndex", &LevelData::sceneIndex)
      .Field("levelID", &LevelData::levelID)
      .Field("displayName", &LevelData::displayName)
      .Field("medalAwardValues", &LevelData::medalAwardValues)
      .Field("precisionAwardValues", &LevelData::precisionAwardValues)
      .Field("isInArcadeMode", &LevelData::isInArcadeMode)
      .Field("isInTimebombMode", &LevelData::isInTimebombMode)
      .Field("isBriefing", &LevelData::isBriefing)
      .Field("themeMusicLoop", &LevelData::themeMusicLoop)
      .Field("ambientSound", &LevelData::ambientSound)
      .Field("musicPlayTime", &LevelData::musicPlayTime)
      .Field("tallyScreenHeadingTop", &LevelData::tallyScreenHeadingTop)
      .Field("tallyScreenHeadingBottom", &LevelData::tallyScreenHeadingBottom)
      .Field("fadeOnStartIfDefaultTrackPlaying", &LevelData::fadeOnStartIfDefaultTrackPlaying)
      .Field("chapterScoreLeaderboardID", &LevelData::chapterScoreLeaderboardID)
      .Field("levelScoreLeaderboardID", &LevelData::levelScoreLeaderboardID)
      .Field("missionLocation", &LevelData::missionLocation);
}

}  // namespace game
