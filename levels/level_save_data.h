#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "levels/game_modes/game_modes.h"

namespace game {

class TagStreamReader;
class TagStreamWriter;

// The saved record of one level-table entry: its scores per game mode and its unlocked flag. The
// Arcade and Timebomb scores are one pair shared by every record.
struct LevelSaveData {
  static constexpr std::string_view ID_UNLOCKED = "ID_UNLOCKED";
  static constexpr std::string_view ID_MODE = "ID_MODE";
  static constexpr std::string_view ID_MODE_END = "ID_MODE_END";
  static constexpr std::string_view ID_MODE_SCORE_SET = "ID_MODE_SCORE_SET";
  static constexpr std::string_view ID_MODE_SCORE = "ID_MODE_SCORE";
  static constexpr std::string_view ID_SCORE_END = "ID_SCORE_END";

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

  // The record's blocks: one per mode in value order (the shared pair in every record), ending
  // with ID_SCORE_END; or its unlocked flag, ending likewise.
  void WriteScores(TagStreamWriter& writer) const;
  void WriteUnlocked(TagStreamWriter& writer) const;
  // Reads one record's blocks, up to its ID_SCORE_END, into `record`. A merge keeps the higher
  // score and ORs the flags. Unknown tags are skipped; a mode name that is no GameModes value has
  // its block consumed and nothing stored. False when the stream ended first (the reader says why);
  // what was read before stays.
  static bool Read(LevelSaveData& record, TagStreamReader& reader, bool mergeLoad);

  [[nodiscard]] static std::int32_t arcadeHighscore();
  [[nodiscard]] static bool arcadeHighscoreSet();
  [[nodiscard]] static std::int32_t timebombHighscore();
  [[nodiscard]] static bool timebombHighscoreSet();
};

}  // namespace game
