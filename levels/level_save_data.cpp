/*
 * Keeps one score and one flag per game mode and moves them to and from a tagged stream. Every
 * access by mode goes through SlotOf, which points either into the record or into the g_shared
 * pairs, so an Arcade or Timebomb write through one record is seen by all. The writers put a tag
 * before each value, and Read walks those tags, handing each mode's block to ReadModeBlock until
 * ID_SCORE_END closes the record.
 */
#include "levels/level_save_data.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "engine/core/static_state.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"

namespace game {
namespace {

struct SharedScores {
  std::int32_t arcadeHighscore = 0;
  bool arcadeHighscoreSet = false;
  std::int32_t timebombHighscore = 0;
  bool timebombHighscoreSet = false;
};

SharedScores g_shared;
engine::ResetOnWorld reset([] { g_shared = SharedScores{}; });

// The score and flag a mode keeps in this record; null for None.
template <typename Score, typename Flag>
struct Slot {
  Score* score;
  Flag* set;
};

// The doubled parentheses in decltype keep the constness of `record`: from the const getters the
// slot holds pointers to const, from the setters plain ones. With single parentheses the declared
// type would lose the const and the getters would not compile.
template <typename Record>
auto SlotOf(Record& record, GameModes mode) {
  using S = Slot<std::remove_reference_t<decltype((record.classicHighscore))>,
                 std::remove_reference_t<decltype((record.classicHighscoreSet))>>;
  switch (mode) {
    case GameModes::Story:
      return S{&record.classicHighscore, &record.classicHighscoreSet};
    case GameModes::Arcade:
      return S{&g_shared.arcadeHighscore, &g_shared.arcadeHighscoreSet};
    case GameModes::Precision:
      return S{&record.precisionHighscore, &record.precisionHighscoreSet};
    case GameModes::Survival:
      return S{&record.survivalHighscore, &record.survivalHighscoreSet};
    case GameModes::Timebomb:
      return S{&g_shared.timebombHighscore, &g_shared.timebombHighscoreSet};
    // None, like a value outside the enum, ends at the null pair, which each caller has to test
    // before use.
    case GameModes::None:
      break;
  }
  return S{nullptr, nullptr};
}

}  // namespace

void LevelSaveData::Initialise(std::int32_t newSceneIndex, const std::string& newLevelID, bool newUnlocked) {
  // `newLevelID` may refer to this record's own levelID, which the reset below would empty, so the
  // copy comes first.
  const std::string id = newLevelID;
  *this = LevelSaveData{};
  sceneIndex = newSceneIndex;
  levelID = id;
  unlocked = newUnlocked;
  // Initialising any one record clears Arcade and Timebomb for all of them, so a table has to be
  // initialised before its scores are loaded, not in between.
  g_shared = SharedScores{};
}

void LevelSaveData::SetHighscore(std::int32_t newHighscore, GameModes mode, bool ingame) {
  const auto slot = SlotOf(*this, mode);
  if (!slot.score) return;
  *slot.score = newHighscore;
  // Without `ingame` the flag is left as it was, not cleared; loading depends on this, as the flag
  // arrives under its own tag.
  if (ingame) *slot.set = true;
}

void LevelSaveData::SetHighscoreSet(bool set, GameModes mode) {
  if (const auto slot = SlotOf(*this, mode); slot.set) *slot.set = set;
}

std::int32_t LevelSaveData::GetHighscore(GameModes mode) const {
  const auto slot = SlotOf(*this, mode);
  return slot.score ? *slot.score : 0;
}

bool LevelSaveData::GetHighscoreSet(GameModes mode) const {
  const auto slot = SlotOf(*this, mode);
  return slot.set ? *slot.set : false;
}

void LevelSaveData::WriteScores(TagStreamWriter& writer) const {
  // The index doubles as the enum value, so kGameModeNames must stay in the order of GameModes. A
  // mode without a slot would be written as false and 0.
  for (std::size_t i = 0; i < kGameModeNames.size(); ++i) {
    const auto mode = static_cast<GameModes>(i);
    writer.WriteString(ID_MODE);
    writer.WriteString(kGameModeNames[i]);
    writer.WriteString(ID_MODE_SCORE_SET);
    writer.WriteBool(GetHighscoreSet(mode));
    writer.WriteString(ID_MODE_SCORE);
    writer.WriteInt32(GetHighscore(mode));
    writer.WriteString(ID_MODE_END);
  }
  writer.WriteString(ID_SCORE_END);
}

void LevelSaveData::WriteUnlocked(TagStreamWriter& writer) const {
  writer.WriteString(ID_UNLOCKED);
  writer.WriteBool(unlocked);
  writer.WriteString(ID_SCORE_END);
}

namespace {

// One mode block after its name, up to ID_MODE_END. `mode` is none for a name that is no mode:
// its values are read and dropped.
bool ReadModeBlock(LevelSaveData& record, std::optional<GameModes> mode, TagStreamReader& reader, bool mergeLoad) {
  std::string tag;
  while (reader.ReadString(&tag)) {
    if (tag == LevelSaveData::ID_MODE_END) return true;
    if (tag == LevelSaveData::ID_MODE_SCORE_SET) {
      bool set = false;
      if (!reader.ReadBool(&set)) return false;
      // In a merge a flag once set stays set, whichever side set it.
      if (mode) record.SetHighscoreSet(mergeLoad ? set || record.GetHighscoreSet(*mode) : set, *mode);
    } else if (tag == LevelSaveData::ID_MODE_SCORE) {
      std::int32_t score = 0;
      if (!reader.ReadInt32(&score)) return false;
      // With 700 held and 500 read, a merge keeps 700 and a plain load stores 500. As each
      // record's block repeats the shared pairs, a plain load leaves them at the values of the
      // last record read.
      if (mode) record.SetHighscore(mergeLoad ? std::max(score, record.GetHighscore(*mode)) : score, *mode, false);
    }
  }
  return false;
}

}  // namespace

bool LevelSaveData::Read(LevelSaveData& record, TagStreamReader& reader, bool mergeLoad) {
  std::string tag;
  while (reader.ReadString(&tag)) {
    if (tag == ID_SCORE_END) return true;
    if (tag == ID_MODE) {
      std::string name;
      if (!reader.ReadString(&name)) return false;
      if (!ReadModeBlock(record, GameModeFromName(name), reader, mergeLoad)) return false;
    } else if (tag == ID_UNLOCKED) {
      bool unlockedFlag = false;
      if (!reader.ReadBool(&unlockedFlag)) return false;
      record.unlocked = mergeLoad ? unlockedFlag || record.unlocked : unlockedFlag;
    }
  }
  return false;
}

std::int32_t LevelSaveData::arcadeHighscore() { return g_shared.arcadeHighscore; }
bool LevelSaveData::arcadeHighscoreSet() { return g_shared.arcadeHighscoreSet; }
std::int32_t LevelSaveData::timebombHighscore() { return g_shared.timebombHighscore; }
bool LevelSaveData::timebombHighscoreSet() { return g_shared.timebombHighscoreSet; }

}  // namespace game
