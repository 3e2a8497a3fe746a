#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "levels/game_modes/game_modes.h"

namespace game {

// A level's setting; nothing reads it.
enum class MissionLocation : std::int32_t { None = 0, Tropics = 1, Metropolis = 2, Desert = 3 };

// The record of one build scene in the level table: a component on a child of the table's object.
class LevelData final : public engine::Behaviour {
 public:
  // Scene data.
  std::int32_t sceneIndex = 0;
  // The level's key in both save files; unique in the table.
  std::string levelID;
  std::string displayName;
  // Medal thresholds, ascending.
  std::vector<std::int32_t> medalAwardValues;
  std::vector<std::int32_t> precisionAwardValues;
  bool isInArcadeMode = true;
  bool isInTimebombMode = false;
  bool isBriefing = false;
  engine::Ref<engine::AudioClip> themeMusicLoop;
  engine::Ref<engine::AudioClip> ambientSound;
  // 0: the level does not start its theme; above 0: the theme fades out this long after the
  // level's start delay; below 0: it plays on.
  float musicPlayTime = -1.0f;
  // Override the tally's headings when not empty.
  std::string tallyScreenHeadingTop;
  std::string tallyScreenHeadingBottom;
  bool fadeOnStartIfDefaultTrackPlaying = true;
  // Set when the table is built.
  std::string chapterScoreLeaderboardID;
  std::string levelScoreLeaderboardID;
  MissionLocation missionLocation = MissionLocation::None;

  [[nodiscard]] std::int32_t SceneIndex() const { return sceneIndex; }
  void SetSceneIndex(std::int32_t index) { sceneIndex = index; }
  // Fills what scene data left empty: scene index 0 becomes the largest index, an empty name
  // "Placeholder", missing Story thresholds 0, 499 and 999.
  void Initialise();
  // The board ids followed by the mode's leaderboard suffix.
  [[nodiscard]] std::string GetChapterLeaderboardID(GameModes mode) const;
  [[nodiscard]] std::string GetLevelScoreLeaderboardID(GameModes mode) const;
  void SetChapterScoreLeaderboardID(const std::string& id) { chapterScoreLeaderboardID = id; }
  void SetLevelScoreLeaderboardID(const std::string& id) { levelScoreLeaderboardID = id; }

  // Medals, against the mode's thresholds: the Story or the Precision list; other modes have none.
  [[nodiscard]] std::int32_t GetMaxMedals(GameModes mode) const;
  // The leading thresholds strictly below the score.
  [[nodiscard]] std::int32_t GetMedalEarnedCount(std::int32_t score, GameModes mode) const;
  [[nodiscard]] bool GetMedalIndexEarned(std::int32_t score, GameModes mode, std::int32_t medalIndex) const;
  // Progress in [0, 1] from the threshold before `currentMedal` (0 for the first) to the one at it;
  // 0 once every medal is earned.
  [[nodiscard]] float GetCurrentMedalPercentage(std::int32_t score, std::int32_t currentMedal, GameModes mode) const;

 private:
  [[nodiscard]] const std::vector<std::int32_t>* Thresholds(GameModes mode) const;
};

void RegisterLevelDataClass();

}  // namespace game
