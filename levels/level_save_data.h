#pragma once

#include <cstdint>
#include <string>

#include "levels/game_modes/game_modes.h"

namespace game {

// The saved record of one level-table entry: its scores per game mode and its unlocked flag. The
// Arcade and Timebomb scores are one pair shared by every record.
struct LevelSaveData {
  std::string levelID;
  std::int32_t sceneIndex = 0;
  std::int32_t classicHighscore = 0;
  bool classicHighscoreSet = false;
  std::int32_t precisionHighscore = 0;
  bool precisionHighscoreSet = false;
  // Held in every record of the level's chapter.
  std::int32_t survivalHighscore = 0;
  bool survivalHighscoreSet = false;
  // The level has been completed, which opens the next one.
  bool unlocked = false;

  // Zeroes every score and flag, the shared pair included.
  void Initialise(std::int32_t newSceneIndex, const std::string& newLevelID, bool newUnlocked);
  // Stores the mode's score; `ingame` also marks it as recorded in play. None stores nothing.
  void SetHighscore(std::int32_t newHighscore, GameModes mode, bool ingame = true);
  void SetHighscoreSet(bool set, GameModes mode);
  [[nodiscard]] std::int32_t GetHighscore(GameModes mode) const;
  [[nodiscard]] bool GetHighscoreSet(GameModes mode) const;

  [[nodiscard]] static std::int32_t arcadeHighscore();
  [[nodiscard]] static bool arcadeHighscoreSet();
  [[nodiscard]] static std::int32_t timebombHighscore();
  [[nodiscard]] static bool timebombHighscoreSet();
};

}  // namespace game
