#pragma once

#include <cstdint>
#include <string>

#include "levels/game_modes/game_modes.h"

namespace game {

// What one game mode does: authored per mode in the game-mode manager's table.
struct GameModeSettings {
  enum class TallyScreenEvent : std::int32_t { LevelEnd = 0, OnDeath = 1 };
  enum class TallyScreenType : std::int32_t { Medal = 0, Score = 1 };
  enum class LevelsType : std::int32_t { Standard = 0, Arcade = 1, Arena = 2 };
  enum class ScoringType : std::int32_t { Standard = 0, Accuracy = 1 };

  // Nothing reads it: the entry's position in the table decides.
  GameModes mode = GameModes::None;
  TallyScreenEvent tallyScreenEvent = TallyScreenEvent::LevelEnd;
  LevelsType levels = LevelsType::Standard;
  ScoringType scoringType = ScoringType::Standard;
  TallyScreenType tallyScreenType = TallyScreenType::Score;
  bool increaseDifficulty = false;
  bool enableContinues = true;
  bool buyContinues = false;
  bool enableArmourDrops = true;
  std::string displayName = "Story";
  std::string displayNameLower = "Story";
  std::string modeLeaderboardID;
  // Appended by the level table to its level and chapter board ids.
  std::string modeLeaderboardSuffix;
  bool weaponDrops = false;
};

void RegisterGameModeSettingsRecord();

}  // namespace game
