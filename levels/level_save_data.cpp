#include "levels/level_save_data.h"

#include <type_traits>

#include "engine/core/static_state.h"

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
    case GameModes::None:
      break;
  }
  return S{nullptr, nullptr};
}

}  // namespace

void LevelSaveData::Initialise(std::int32_t newSceneIndex, const std::string& newLevelID, bool newUnlocked) {
  const std::string id = newLevelID;
  *this = LevelSaveData{};
  sceneIndex = newSceneIndex;
  levelID = id;
  unlocked = newUnlocked;
  g_shared = SharedScores{};
}

void LevelSaveData::SetHighscore(std::int32_t newHighscore, GameModes mode, bool ingame) {
  const auto slot = SlotOf(*this, mode);
  if (!slot.score) return;
  *slot.score = newHighscore;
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

std::int32_t LevelSaveData::arcadeHighscore() { return g_shared.arcadeHighscore; }
bool LevelSaveData::arcadeHighscoreSet() { return g_shared.arcadeHighscoreSet; }
std::int32_t LevelSaveData::timebombHighscore() { return g_shared.timebombHighscore; }
bool LevelSaveData::timebombHighscoreSet() { return g_shared.timebombHighscoreSet; }

}  // namespace game
