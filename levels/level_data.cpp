#include "levels/level_data.h"

#include <limits>

#include "engine/core/class_db.h"
#include "levels/game_modes/game_mode_manager.h"

namespace game {

void LevelData::Initialise() {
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
