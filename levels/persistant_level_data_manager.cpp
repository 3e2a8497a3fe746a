/*
 * Builds a table with one authored entry and one progress record per scene, and answers questions
 * about names, chapters, unlocks, medals, scores and ranks from it. Awake sorts the entries and
 * fills two vectors in step, so a scene index is also a position in both. Handlers registered with
 * SaveGameManager then load two files into the records, one for scores and one for unlocks, and
 * write them back when a level ends. Chapters are not stored: they are worked out from the first
 * level's scene index and the chapter length. Score queries take the better of the local and the
 * leaderboard value.
 */
#include "levels/persistant_level_data_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/build_config/debug_configs.h"
#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "store/catalogue/store.h"
#include "store/leaderboards/leaderboard_manager.h"

namespace game {
namespace {

constexpr const char* kType = "PersistantLevelDataManager";

// Bounds for the chapter layout in content, far above any build list: the chapter sums over scene
// indices then stay within 32 bits.
constexpr double kMaxSceneCount = 10000.0;

engine::Ref<PersistantLevelDataManager> g_instance;
engine::StaticEvent<> g_onLevelDataLoaded;
// Both statics belong to the process and not to a scene object, so the table and the subscribers
// of one world would stay behind in the next without this.
engine::ResetOnWorld reset([] {
  g_instance.Reset();
  g_onLevelDataLoaded.Clear();
});

// Callers test the result for null, which also covers the time before a table has been found or
// has run its Awake.
PersistantLevelDataManager* HeldInstance() { return Live(g_instance); }

// Chapters apply to the standard set of levels; under another set, names, scores and ranks are
// taken for the whole mode instead.
bool StandardLevels() { return GameModeManager::GetLevelsType() == GameModeSettings::LevelsType::Standard; }

}  // namespace

// ---- Instance and building ----

PersistantLevelDataManager* PersistantLevelDataManager::GetInstance() {
  // The held table is the quick path. The tag lookup serves callers that come before the table's
  // own Awake, and may return null when there is no tagged object or it carries no table.
  if (PersistantLevelDataManager* held = HeldInstance()) return held;
  engine::GameObject* holder = CachedUniqueTagObjectMap::GetObject("SceneTransferData");
  PersistantLevelDataManager* table = holder ? holder->GetComponent<PersistantLevelDataManager>() : nullptr;
  // The table is held from here on, possibly before its Awake has run. Awake therefore compares
  // the held table with itself and does not stop merely because one is held.
  if (table) g_instance = engine::Ref<PersistantLevelDataManager>(table);
  return table;
}

engine::StaticEvent<>& PersistantLevelDataManager::onLevelDataLoaded() { return g_onLevelDataLoaded; }

// Builds the table in a fixed order: collect and sort the entries, size the records, reset both,
// index them by id, and register for the save events last, so that a load finds the records and
// the id map ready.
void PersistantLevelDataManager::Awake() {
  // A later table leaves the held one alone and does nothing.
  if (PersistantLevelDataManager* held = HeldInstance(); held && held != this) return;
  std::vector<LevelData*> records;
  gameObject()->GetComponentsInChildren(records);
  // The position in name order is the scene index, so content names its entries in build order.
  // Names are compared byte by byte: the same order on every platform and locale.
  std::stable_sort(records.begin(), records.end(), [](const LevelData* a, const LevelData* b) {
    return a->gameObject()->name() < b->gameObject()->name();
  });
  levelData.assign(records.begin(), records.end());
  // One blank record per entry, at the same position. ResetLevelData fills in the index and the
  // id.
  scores.assign(records.size(), LevelSaveData{});
  // The game-mode manager on this object exists before anything reads the table.
  if (auto* modes = GetComponent<GameModeManager>()) modes->Awake();
  // Gives entries and records their scene index and id, which the lookups below and the loading of
  // files rely on.
  ResetLevelData();
  levelIDLevelDataMap.clear();
  levelIDLevelSaveDataMap.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& id = records[i]->levelID;
    // emplace leaves an existing key alone, so with a duplicate id the first entry in name order
    // keeps the id in both maps.
    if (!levelIDLevelDataMap.emplace(id, engine::Ref<LevelData>(records[i])).second) {
      // Both files key the records by id: a second entry with the same id could never be saved apart.
      engine::Log::Warning("{}.Awake(): the level id '{}' of {} is already used; its saved data go to the first entry",
                           kType, id, records[i]->gameObject()->name());
      continue;
    }
    // Stores the position in the scores vector and not a pointer, so the map does not depend on
    // where the vector keeps its elements.
    levelIDLevelSaveDataMap.emplace(id, i);
  }
  g_instance = engine::Ref<PersistantLevelDataManager>(this);
  RegisterSaveHandlers();
  if (DebugConfigs::TestResetSaveBuild()) {
    // In a test build that starts from nothing, the files are deleted through the handler and the
    // table is then reset, since DeleteSaveData does not touch what is in memory.
    SaveGameManager::Trigger([this](const std::string& p, const std::string& d, bool a) { DeleteSaveData(p, d, a); },
                             false);
    ResetLevelData();
  }
}

void PersistantLevelDataManager::Update() {
  // Under the same test setting the held table is reset on each update, so progress made in play
  // does not last there.
  if (HeldInstance() == this && DebugConfigs::TestResetSaveBuild()) ResetLevelData();
}

// Puts the whole table back to its starting state, unlocks included, unlike ResetScoresData. An
// entry whose object is gone is skipped together with its record.
void PersistantLevelDataManager::ResetLevelData() {
  for (std::size_t i = 0; i < levelData.size() && i < scores.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    LevelData* entry = Live(levelData[i]);
    if (!entry) continue;
    entry->Initialise();
    entry->sceneIndex = index;
    // The chapter number is padded to three digits: a level in chapter 1 gets the prefix followed
    // by 001. The levels of one chapter thus share one leaderboard id.
    entry->chapterScoreLeaderboardID = fmt::format("{}{:03}", chapterLeaderboardNamePrefix, GetChapterIndex(index));
    entry->levelScoreLeaderboardID = entry->gameObject()->name();
    // The last argument is the starting unlock flag. Scenes before the first level start with it
    // set; with a first level at scene 3, that is scenes 0, 1 and 2.
    scores[i].Initialise(index, entry->levelID, index < firstLevelSceneIndex);
  }
}

void PersistantLevelDataManager::ResetScoresData() {
  // Passes each record its own index, id and unlock flag again. Unlocks come from the other file,
  // so a fresh load of scores must not drop them.
  for (LevelSaveData& record : scores) record.Initialise(record.sceneIndex, record.levelID, record.unlocked);
}

void PersistantLevelDataManager::FireOnLevelDataLoadedEvent() { g_onLevelDataLoaded.Invoke(); }

// ---- Chapters ----

std::int32_t PersistantLevelDataManager::FirstLevelSceneIndex() const {
  const LevelData* first = levelData.empty() ? nullptr : Live(levelData.front());
  return first ? first->sceneIndex : 0;
}

std::int32_t PersistantLevelDataManager::GetChapterIndex(std::int32_t levelIndex) const {
  // A zero chapter length is bad scene data; every level then counts as chapter 0.
  if (chapterLevelCount == 0) return 0;
  // With the first level at scene 3 and 5 levels to a chapter, scene 9 gives (9 - 3) / 5 = 1. The
  // division rounds towards zero, so scenes 1 and 2 also give chapter 0.
  return (levelIndex - firstLevelSceneIndex) / chapterLevelCount;
}

std::int32_t PersistantLevelDataManager::GetFirstSceneIndexOfChapter(std::int32_t chapterIndex) const {
  // The reverse of GetChapterIndex: with a first level at 3 and 5 levels to a chapter, chapter 1
  // starts at 3 + 1 * 5 = 8. The chapter number is not checked against chapterCount.
  return firstLevelSceneIndex + chapterIndex * chapterLevelCount;
}

// Lists the scene indices by arithmetic alone. They may lie beyond the end of the table, so
// callers have to cope with an index that has no entry or record. A chapter length of zero gives
// an empty list.
std::vector<std::int32_t> PersistantLevelDataManager::GetChapterLevelIndices(std::int32_t chapterIndex) const {
  std::vector<std::int32_t> indices;
  const std::int32_t first = GetFirstSceneIndexOfChapter(chapterIndex);
  for (std::int32_t k = 0; k < chapterLevelCount; ++k) indices.push_back(first + k);
  return indices;
}

bool PersistantLevelDataManager::IsLastLevelOfChapter(std::int32_t levelIndex) const {
  // A level is last when the next index falls in another chapter: with chapters of 5 starting at
  // scene 3, scene 7 is in chapter 0 and scene 8 in chapter 1. With a chapter length of zero both
  // sides are 0 and the answer is false.
  return GetChapterIndex(levelIndex) != GetChapterIndex(levelIndex + 1);
}

bool PersistantLevelDataManager::IsLastLevelOfGame(std::int32_t levelIndex) const {
  // Chapters count from 0, hence the added one. With 3 chapters of 5 from scene 3, scene 17 is in
  // chapter 2, and 2 + 1 equals the chapter count.
  return IsLastLevelOfChapter(levelIndex) && GetChapterIndex(levelIndex) + 1 == chapterCount;
}

// ---- Lookups ----

void PersistantLevelDataManager::WarnNoLevelData(const char* operation, std::int32_t levelIndex) const {
  // Silent unless debugSave is set: callers fall back to a default when an entry is absent, so the
  // absence is reported just for those tracing the save data.
  if (!debugSave) return;
  engine::Log::Warning("{} {}.{}(): no LevelData found for level index {}", gameObject()->name(), kType, operation,
                       levelIndex);
}

void PersistantLevelDataManager::WarnNoSaveData(const char* operation, std::int32_t levelIndex) const {
  if (!debugSave) return;
  engine::Log::Warning("{} {}.{}(): no save data found for level index {}", gameObject()->name(), kType, operation,
                       levelIndex);
}

// Searches by the stored scene index and passes over entries whose object is gone. Returns null
// without a warning; FindLevelData adds one.
LevelData* PersistantLevelDataManager::GetLevelData(int sceneIndex) const {
  for (const engine::Ref<LevelData>& ref : levelData) {
    LevelData* record = Live(ref);
    if (record && record->sceneIndex == sceneIndex) return record;
  }
  return nullptr;
}

// The pointer leads into the scores vector, so it must not be kept across a rebuild of the table
// in Awake. Null means that no record has this index.
LevelSaveData* PersistantLevelDataManager::GetLevelSaveData(int sceneIndex) {
  for (LevelSaveData& record : scores)
    if (record.sceneIndex == sceneIndex) return &record;
  return nullptr;
}

LevelSaveData* PersistantLevelDataManager::GetLevelSaveData(std::string_view levelID) {
  const auto found = levelIDLevelSaveDataMap.find(levelID);
  // The position is checked as well as the key, so a map that no longer matches the vector gives
  // null and not a read past its end.
  if (found == levelIDLevelSaveDataMap.end() || found->second >= scores.size()) return nullptr;
  return &scores[found->second];
}

// GetLevelData with a warning added on failure. The operation is the name of the calling method,
// so that the log shows which query missed.
LevelData* PersistantLevelDataManager::FindLevelData(const char* operation, std::int32_t levelIndex) const {
  LevelData* entry = GetLevelData(levelIndex);
  if (!entry) WarnNoLevelData(operation, levelIndex);
  return entry;
}

// The counterpart of FindLevelData for progress records; callers must still handle null.
LevelSaveData* PersistantLevelDataManager::FindSaveData(const char* operation, std::int32_t levelIndex) {
  LevelSaveData* record = GetLevelSaveData(levelIndex);
  if (!record) WarnNoSaveData(operation, levelIndex);
  return record;
}

std::string PersistantLevelDataManager::GetFullLevelName(std::int32_t levelIndex) const {
  const LevelData* entry = FindLevelData("GetFullLevelName", levelIndex);
  return entry ? entry->displayName : "No Level Found";
}

std::string PersistantLevelDataManager::GetChapterName(std::int32_t chapterIndex) const {
  // The negative test has to come first, as a negative index cast to an unsigned size would turn
  // into a huge one. A chapter without an authored name gives an empty string.
  if (chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= chapterNames.size()) return "";
  return chapterNames[static_cast<std::size_t>(chapterIndex)];
}

std::string PersistantLevelDataManager::GetChapterNameByLevelIndex(std::int32_t levelIndex) const {
  // Outside the standard set a chapter number says nothing to the player, so the name of the mode
  // stands in for it.
  if (!StandardLevels()) return GameModeManager::GetModeName();
  return GetChapterName(GetChapterIndex(levelIndex));
}

std::string PersistantLevelDataManager::GetAggregateName(std::int32_t levelIndex) const {
  return GetChapterNameByLevelIndex(levelIndex);
}

// Picks the heading by priority: the entry's own text, then the default for a level inside a
// chapter, then the chapter or mode name for a chapter's last level. A missing entry simply goes
// on to the second step.
std::string PersistantLevelDataManager::GetHeadingTopText(std::int32_t levelIndex) const {
  const LevelData* entry = FindLevelData("GetHeadingTopText", levelIndex);
  if (entry && !entry->tallyScreenHeadingTop.empty()) return entry->tallyScreenHeadingTop;
  if (!IsLastLevelOfChapter(levelIndex)) return missionHeadingTopDefault;
  return GetChapterNameByLevelIndex(levelIndex);
}

// Follows the same priority as the top heading, but ends with a fixed chapter text, so that the
// last level of a chapter shows the chapter's name above and this text below.
std::string PersistantLevelDataManager::GetHeadingBottomText(std::int32_t levelIndex) const {
  const LevelData* entry = FindLevelData("GetHeadingBottomText", levelIndex);
  if (entry && !entry->tallyScreenHeadingBottom.empty()) return entry->tallyScreenHeadingBottom;
  if (!IsLastLevelOfChapter(levelIndex)) return missionHeadingBottomDefault;
  return chapterHeadingBottomDefault;
}

// The result is in scene order, because the table was sorted and indexed in that order.
std::vector<std::int32_t> PersistantLevelDataManager::GetArcadeLevels() const {
  std::vector<std::int32_t> levels;
  for (const engine::Ref<LevelData>& ref : levelData)
    if (const LevelData* entry = Live(ref); entry && entry->isInArcadeMode) levels.push_back(entry->sceneIndex);
  return levels;
}

std::vector<std::int32_t> PersistantLevelDataManager::GetTimebombLevels() const {
  std::vector<std::int32_t> levels;
  for (const engine::Ref<LevelData>& ref : levelData)
    if (const LevelData* entry = Live(ref); entry && entry->isInTimebombMode) levels.push_back(entry->sceneIndex);
  return levels;
}

std::string PersistantLevelDataManager::GetChapterScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const {
  const LevelData* entry = FindLevelData("GetChapterScoreLeaderboardID", levelIndex);
  // An unknown level gives an empty id, which callers must tell apart from a real leaderboard id.
  return entry ? entry->GetChapterLeaderboardID(mode) : std::string();
}

std::string PersistantLevelDataManager::GetLevelScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const {
  const LevelData* entry = FindLevelData("GetLevelScoreLeaderboardID", levelIndex);
  return entry ? entry->GetLevelScoreLeaderboardID(mode) : std::string();
}

// ---- Unlocks ----

bool PersistantLevelDataManager::LevelUnlocked(std::int32_t levelIndex) {
  // The first level needs nothing before it, and scenes before it are not levels to be earned.
  if (levelIndex <= firstLevelSceneIndex) return true;
  const std::int32_t chapter = GetChapterIndex(levelIndex);
  // Owning a chapter's unlock item opens every level of that chapter.
  if (chapter >= 0 && static_cast<std::size_t>(chapter) < chapterUnlockStoreItemIDs.size() &&
      Store::GetItemOwned(chapterUnlockStoreItemIDs[static_cast<std::size_t>(chapter)]))
    return true;
  // A record's flag opens the level after it and not its own: scene 9 is open when the record of
  // scene 8 is flagged. Without a previous record the level stays closed.
  const LevelSaveData* previous = FindSaveData("LevelUnlocked", levelIndex - 1);
  return previous && previous->unlocked;
}

bool PersistantLevelDataManager::ChapterUnlocked(std::int32_t chapterIndex) {
  // A chapter counts as open once its first level is, which takes the flag on the last level of
  // the chapter before or ownership of the chapter's store item.
  return LevelUnlocked(GetFirstSceneIndexOfChapter(chapterIndex));
}

bool PersistantLevelDataManager::ChapterCompletelyUnlocked(std::int32_t chapterIndex) {
  for (std::int32_t level : GetChapterLevelIndices(chapterIndex))
    if (!LevelUnlocked(level)) return false;
  return true;
}

// Sets the flag that LevelUnlocked reads for the following level, so passing 8 opens scene 9. The
// change is in memory until SaveUnlocked writes it.
void PersistantLevelDataManager::UnlockLevel(std::int32_t levelIndex) {
  if (LevelSaveData* record = FindSaveData("UnlockLevel", levelIndex)) record->unlocked = true;
}

void PersistantLevelDataManager::UnlockChapterCompletely(std::int32_t chapterIndex) {
  // The shift by one follows from the flag sitting on the level before. For a chapter covering
  // scenes 8 to 12, the records 7 to 11 are flagged.
  for (std::int32_t level : GetChapterLevelIndices(chapterIndex)) UnlockLevel(level - 1);
}

StoreItem* PersistantLevelDataManager::GetUnlockItemForChapter(std::int32_t chapterIndex) const {
  // A chapter beyond the list has no store item, which is the same case LevelUnlocked passes over.
  if (chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= chapterUnlockStoreItemIDs.size()) return nullptr;
  return Store::GetStoreItem(chapterUnlockStoreItemIDs[static_cast<std::size_t>(chapterIndex)]);
}

std::int32_t PersistantLevelDataManager::GetLevelsCompletedCount() const {
  return static_cast<std::int32_t>(
      std::count_if(scores.begin(), scores.end(), [](const LevelSaveData& record) { return record.unlocked; }));
}

// ---- Medals ----

std::int32_t PersistantLevelDataManager::GetMaxLevelMedalCount(std::int32_t levelIndex, GameModes mode) const {
  const LevelData* entry = FindLevelData("GetMaxLevelMedalCount", levelIndex);
  return entry ? entry->GetMaxMedals(mode) : 0;
}

std::int32_t PersistantLevelDataManager::GetMedalEarnedCount(std::int32_t levelIndex, GameModes mode) {
  // Medals are not saved but worked out from the best score, so a change to an entry's medal
  // limits also changes the medals of scores already stored.
  return GetMedalEarnedCount(levelIndex, GetHighscore(levelIndex, mode), mode);
}

std::int32_t PersistantLevelDataManager::GetMedalEarnedCount(std::int32_t levelIndex, std::int32_t score,
                                                             GameModes mode) const {
  return GetMedalEarnedCount(FindLevelData("GetMedalEarnedCount", levelIndex), score, mode);
}

std::int32_t PersistantLevelDataManager::GetMedalEarnedCount(const LevelData* level, std::int32_t score,
                                                             GameModes mode) {
  // The overloads taking an index end here, where a missing entry counts as no medals. Sums over a
  // chapter that runs past the table thus stay correct for the levels that exist.
  return level ? level->GetMedalEarnedCount(score, mode) : 0;
}

bool PersistantLevelDataManager::GetMedalIndexEarned(std::int32_t levelIndex, GameModes mode, std::int32_t medalIndex) {
  // Uses the saved best score; the overload taking an entry lets a caller ask about a score that
  // has not been stored.
  return GetMedalIndexEarned(FindLevelData("GetMedalIndexEarned", levelIndex), GetHighscore(levelIndex, mode), mode,
                             medalIndex);
}

bool PersistantLevelDataManager::GetMedalIndexEarned(const LevelData* level, std::int32_t score, GameModes mode,
                                                     std::int32_t medalIndex) {
  return level && level->GetMedalIndexEarned(score, mode, medalIndex);
}

float PersistantLevelDataManager::GetCurrentMedalPercentage(std::int32_t levelIndex, std::int32_t score,
                                                            std::int32_t currentMedal, GameModes mode) const {
  return GetCurrentMedalPercentage(FindLevelData("GetCurrentMedalPercentage", levelIndex), score, currentMedal, mode);
}

float PersistantLevelDataManager::GetCurrentMedalPercentage(const LevelData* level, std::int32_t score,
                                                            std::int32_t currentMedal, GameModes mode) {
  return level ? level->GetCurrentMedalPercentage(score, currentMedal, mode) : 0.0f;
}

std::int32_t PersistantLevelDataManager::GetChapterMedalEarnedCount(std::int32_t chapterNumber, GameModes mode) {
  std::int32_t count = 0;
  // Uses the overload that reads the stored best score, so the total reflects saved progress and
  // not the run in play.
  for (std::int32_t level : GetChapterLevelIndices(chapterNumber)) count += GetMedalEarnedCount(level, mode);
  return count;
}

std::int32_t PersistantLevelDataManager::GetChapterMaxMedals(std::int32_t chapterNumber, GameModes mode) const {
  std::int32_t count = 0;
  for (std::int32_t level : GetChapterLevelIndices(chapterNumber)) count += GetMaxLevelMedalCount(level, mode);
  return count;
}

std::int32_t PersistantLevelDataManager::GetChapterMedalIndexEarnedCount(std::int32_t chapterNumber, GameModes mode,
                                                                         std::int32_t medalIndex) {
  std::int32_t count = 0;
  for (std::int32_t level : GetChapterLevelIndices(chapterNumber))
    if (GetMedalIndexEarned(level, mode, medalIndex)) ++count;
  return count;
}

std::int32_t PersistantLevelDataManager::GetModeMedalEarnedCount(GameModes mode) {
  std::int32_t count = 0;
  // Goes through chapterCount chapters and not through the table, so levels placed after the last
  // chapter add nothing to the mode's total. The same holds for the two totals below.
  for (std::int32_t chapter = 0; chapter < chapterCount; ++chapter) count += GetChapterMedalEarnedCount(chapter, mode);
  return count;
}

std::int32_t PersistantLevelDataManager::GetModeMaxMedals(GameModes mode) const {
  std::int32_t count = 0;
  for (std::int32_t chapter = 0; chapter < chapterCount; ++chapter) count += GetChapterMaxMedals(chapter, mode);
  return count;
}

std::int32_t PersistantLevelDataManager::GetModeMedalIndexEarnedCount(GameModes mode, std::int32_t medalIndex) {
  std::int32_t count = 0;
  for (std::int32_t chapter = 0; chapter < chapterCount; ++chapter)
    count += GetChapterMedalIndexEarnedCount(chapter, mode, medalIndex);
  return count;
}

// ---- Scores ----

std::int32_t PersistantLevelDataManager::GetHighscore(std::int32_t levelIndex, GameModes mode) {
  // A return of 0 may mean a score of zero, or that there is no record; callers that must know the
  // difference need GetLevelSaveData.
  const LevelSaveData* record = FindSaveData("GetHighscore", levelIndex);
  return record ? record->GetHighscore(mode) : 0;
}

void PersistantLevelDataManager::SetHighscore(std::int32_t levelIndex, std::int32_t newScore, GameModes mode) {
  // A Survival score belongs to a chapter, so it goes to the records of all its levels and not to
  // the one named.
  if (mode == GameModes::Survival) {
    SetSurvivalChapterScore(levelIndex, newScore);
    return;
  }
  LevelSaveData* record = FindSaveData("SetHighscore", levelIndex);
  if (!record) return;
  // A first result is stored whatever its value, even 0, because the set flag is tested too. After
  // that the score must be strictly higher: with 500 stored, another 500 is dropped and 501 is
  // kept.
  if (record->GetHighscoreSet(mode) && record->GetHighscore(mode) >= newScore) return;
  record->SetHighscore(newScore, mode);
}

void PersistantLevelDataManager::SetSurvivalChapterScore(std::int32_t levelIndex, std::int32_t newScore) {
  // The records are indexed by scene index; a chapter that runs past the table (the levels after
  // the last chapter) writes only the records that exist.
  for (std::int32_t level : GetChapterLevelIndices(GetChapterIndex(levelIndex))) {
    // The scene index serves directly as the position, which holds because ResetLevelData numbers
    // the records by position.
    if (level < 0 || static_cast<std::size_t>(level) >= scores.size()) continue;
    scores[static_cast<std::size_t>(level)].SetHighscore(newScore, GameModes::Survival);
  }
}

// Returns a score and not an index: the chapter's local score for the chapter that holds the given
// level. Arcade, Timebomb and the other modes have no chapter score and give 0.
std::int32_t PersistantLevelDataManager::GetLocalChapterScoreLevelIndex(std::int32_t levelIndex, GameModes mode) {
  // Comes before the remainder below, which would divide by zero.
  if (chapterLevelCount == 0) return 0;
  if (mode == GameModes::Survival) {
    // Steps back to the chapter's first level: with a first level at 3 and 5 to a chapter, scene 9
    // gives 9 - (6 % 5) = 8. One record is enough, as SetSurvivalChapterScore writes the same
    // score to the whole chapter.
    const std::int32_t first = levelIndex - (levelIndex - firstLevelSceneIndex) % chapterLevelCount;
    const LevelSaveData* record = FindSaveData("GetLocalChapterScoreLevelIndex", first);
    return record ? record->GetHighscore(GameModes::Survival) : 0;
  }
  if (mode != GameModes::Story) return 0;
  std::int32_t sum = 0;
  // Uses the lookup without a warning, since a chapter may run past the end of the table.
  for (std::int32_t level : GetChapterLevelIndices(GetChapterIndex(levelIndex)))
    if (const LevelSaveData* record = GetLevelSaveData(level)) sum += record->GetHighscore(GameModes::Story);
  return sum;
}

std::int32_t PersistantLevelDataManager::GetLocalChapterScoreChapterIndex(std::int32_t chapterIndex, GameModes mode) {
  return GetLocalChapterScoreLevelIndex(GetFirstSceneIndexOfChapter(chapterIndex), mode);
}

std::int32_t PersistantLevelDataManager::GetChapterScore(std::int32_t levelIndex, GameModes mode) {
  const std::int32_t online = LeaderboardManager::GetOnlineChapterScore(levelIndex, static_cast<std::int32_t>(mode));
  const std::int32_t local = GetLocalChapterScoreLevelIndex(levelIndex, mode);
  // The higher value wins and a tie goes to the local one, so an equal online score causes no
  // write.
  if (local >= online) return local;
  // Brings the records up to the online score, so the next local reading agrees with it. A Story
  // score is a sum over several levels, so an online total could not be split among their records
  // and is just returned.
  if (mode == GameModes::Survival) SetSurvivalChapterScore(levelIndex, online);
  return online;
}

std::int32_t PersistantLevelDataManager::GetChapterScoreChapterIndex(std::int32_t chapterIndex, GameModes mode) {
  return GetChapterScore(GetFirstSceneIndexOfChapter(chapterIndex), mode);
}

std::int32_t PersistantLevelDataManager::GetChapterScoreForLevel(std::int32_t levelIndex, GameModes mode) {
  return GetChapterScore(levelIndex, mode);
}

std::int32_t PersistantLevelDataManager::GetLocalModeScore(GameModes mode) {
  switch (mode) {
    case GameModes::Story: {
      std::int32_t sum = 0;
      // The end is one past the last level: 3 + 3 * 5 = 18 for 3 chapters of 5 from scene 3, so
      // scenes 3 to 17 are added.
      const std::int32_t end = firstLevelSceneIndex + chapterCount * chapterLevelCount;
      for (std::int32_t level = firstLevelSceneIndex; level < end; ++level)
        if (const LevelSaveData* record = GetLevelSaveData(level)) sum += record->GetHighscore(GameModes::Story);
      return sum;
    }
    case GameModes::Arcade:
      // Arcade and Timebomb keep a single score for the whole mode, held by the LevelSaveData
      // class and not by one record, so there is nothing to add up.
      return LevelSaveData::arcadeHighscore();
    case GameModes::Timebomb:
      return LevelSaveData::timebombHighscore();
    case GameModes::Survival: {
      std::int32_t sum = 0;
      // Takes one record per chapter. The chapter's other records repeat the same Survival score,
      // and adding them too would count it once per level.
      for (std::int32_t chapter = 0; chapter < chapterCount; ++chapter)
        if (const LevelSaveData* record = GetLevelSaveData(GetFirstSceneIndexOfChapter(chapter)))
          sum += record->GetHighscore(GameModes::Survival);
      return sum;
    }
    // These modes have no score of their own and add 0 to GetLocalTotalScore.
    case GameModes::None:
    case GameModes::Precision:
      break;
  }
  return 0;
}

// Unlike GetLocalModeScore this also asks the leaderboards. It is not a pure query: a higher
// online score can be copied into the local records on the way, except for Story.
std::int32_t PersistantLevelDataManager::GetModeScore(GameModes mode) {
  switch (mode) {
    case GameModes::Story:
    case GameModes::Survival: {
      std::int32_t sum = 0;
      for (std::int32_t chapter = 0; chapter < chapterCount; ++chapter)
        sum += GetChapterScore(GetFirstSceneIndexOfChapter(chapter), mode);
      // Keeps the total from falling below zero should the chapter scores add up to a negative
      // number.
      return std::max(sum, 0);
    }
    case GameModes::Arcade:
    case GameModes::Timebomb: {
      const std::int32_t online = LeaderboardManager::GetOnlineModeScore(static_cast<std::int32_t>(mode));
      const std::int32_t local = GetLocalModeScore(mode);
      if (local >= online) return local;
      // Scene 0 merely carries the call, as the score is shared by the whole mode. If scene 0 had
      // no record, nothing would be stored, but the online score would still be returned.
      SetHighscore(0, online, mode);
      return online;
    }
    case GameModes::None:
    case GameModes::Precision:
      break;
  }
  return 0;
}

std::int32_t PersistantLevelDataManager::GetLocalTotalScore() {
  std::int32_t total = 0;
  // Relies on the modes being numbered from 0 without gaps up to GameModesCount.
  for (std::int32_t mode = 0; mode < GameModeManager::GameModesCount; ++mode)
    total += GetLocalModeScore(static_cast<GameModes>(mode));
  return total;
}

std::int32_t PersistantLevelDataManager::GetAggregateScore(std::int32_t levelIndex, GameModes mode) {
  // Keeps the score in step with GetAggregateName and GetAggregateRank: a chapter's for the
  // standard set of levels, otherwise the mode's.
  return StandardLevels() ? GetChapterScore(levelIndex, mode) : GetModeScore(mode);
}

std::int32_t PersistantLevelDataManager::GetAggregateRank(std::int32_t levelIndex, GameModes mode,
                                                          std::string& rankingText) {
  // The leaderboard manager takes modes as plain numbers, and rankingText is handed on for it to
  // fill.
  const auto gameMode = static_cast<std::int32_t>(mode);
  if (!StandardLevels()) return LeaderboardManager::GetModeRank(gameMode, rankingText);
  return LeaderboardManager::GetChapterRankForLevel(levelIndex, gameMode, rankingText);
}

// ---- Save files ----

void PersistantLevelDataManager::RegisterSaveHandlers() {
  using T = PersistantLevelDataManager;
  // Tells OnDestroy that there is something to remove. A later table leaves Awake early, never
  // gets here, and so must not touch the handlers.
  registered_ = true;
  SaveGameManager::RegistrationHelper(SaveGameManager::onPlayerIDChangedEvent(), this, &T::PlayerIDChanged);
  // The cast picks the overload with the event's signature, as LoadScores also has one taking a
  // file name. OnDestroy has to name the same overload to remove it.
  SaveGameManager::RegistrationHelper(
      SaveGameManager::onAuthenticationChangedEvent(), this,
      static_cast<void (T::*)(const std::string&, const std::string&, bool)>(&T::LoadScores));
  SaveGameManager::RegistrationHelper(
      SaveGameManager::onAwakeEvent(), this,
      static_cast<void (T::*)(const std::string&, const std::string&, bool)>(&T::LoadUnlocked));
  if (debugSave) engine::Log::Info("register unlock for onCloudSyncDocumentEvent");
  // Cloud changes are announced per document name. The unlock file's name is fixed, so it is
  // registered here; the scores file is named after the player and is registered in
  // PlayerIDChanged.
  SaveGameManager::onCloudSyncDocumentEvent()[unlockedFileName].Add(this, &T::LoadUnlockedMerge);
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), this, &T::Save);
}

// Takes back what RegisterSaveHandlers and PlayerIDChanged added, since the events would otherwise
// go on calling an object that is gone. A handler added there needs its removal here.
void PersistantLevelDataManager::OnDestroy() {
  if (!registered_) return;
  using T = PersistantLevelDataManager;
  SaveGameManager::onPlayerIDChangedEvent().Remove(this, &T::PlayerIDChanged);
  SaveGameManager::onAuthenticationChangedEvent().Remove(
      this, static_cast<void (T::*)(const std::string&, const std::string&, bool)>(&T::LoadScores));
  SaveGameManager::onAwakeEvent().Remove(
      this, static_cast<void (T::*)(const std::string&, const std::string&, bool)>(&T::LoadUnlocked));
  SaveGameManager::onLevelEndedEvent().Remove(this, &T::Save);
  // Looks the names up with find, because the subscript would create an entry for a document
  // nobody listens to.
  auto& documents = SaveGameManager::onCloudSyncDocumentEvent();
  if (!authenticatedFileName.empty())
    if (const auto found = documents.find(authenticatedFileName); found != documents.end())
      found->second.Remove(this, &T::LoadScoresMerge);
  if (const auto found = documents.find(unlockedFileName); found != documents.end())
    found->second.Remove(this, &T::LoadUnlockedMerge);
}

// Scores are kept per player, so without a signed-in player and the file name made from the
// player's id they are neither loaded nor saved.
bool PersistantLevelDataManager::HasScoresFile(bool authenticated) const {
  return authenticated && !authenticatedFileName.empty();
}

void PersistantLevelDataManager::PlayerIDChanged(const std::string& newPlayerID, const std::string& /*oldPlayerID*/) {
  auto& documents = SaveGameManager::onCloudSyncDocumentEvent();
  // The old name is copied before it is overwritten, as the handler is still registered under it.
  const std::string oldFileName = authenticatedFileName;
  authenticatedFileName = newPlayerID + saveFileNamePostFix;
  // The old handler is removed before the new one is added. If the id is unchanged both names are
  // the same, and the other order could remove the handler just added.
  if (!oldFileName.empty())
    if (const auto found = documents.find(oldFileName); found != documents.end())
      found->second.Remove(this, &PersistantLevelDataManager::LoadScoresMerge);
  documents[authenticatedFileName].Add(this, &PersistantLevelDataManager::LoadScoresMerge);
}

void PersistantLevelDataManager::LoadScores(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                            bool authenticated) {
  // A plain load replaces the scores in memory; the merge variant below, called when the cloud
  // copy changes, keeps them and combines.
  if (HasScoresFile(authenticated)) LoadScores(authenticatedFileName, loadedScoresCRC, false);
}

void PersistantLevelDataManager::LoadScoresMerge(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                                 bool authenticated) {
  if (HasScoresFile(authenticated)) LoadScores(authenticatedFileName, loadedScoresCRC, true);
}

// Ignores the player and the sign-in state: the unlock file is one for whoever plays, so it can be
// loaded before anyone has signed in.
void PersistantLevelDataManager::LoadUnlocked(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                              bool /*authenticated*/) {
  LoadUnlocked(unlockedFileName, loadedUnlockedCRC, false);
}

void PersistantLevelDataManager::LoadUnlockedMerge(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                                   bool /*authenticated*/) {
  LoadUnlocked(unlockedFileName, loadedUnlockedCRC, true);
}

void PersistantLevelDataManager::Save(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                      bool authenticated) {
  // Without a signed-in player the scores stay in memory for this session, while unlocks are still
  // written.
  if (HasScoresFile(authenticated)) SaveScores(authenticatedFileName);
  SaveUnlocked();
}

// Removes the files and leaves the records as they are; Awake resets those itself after calling
// this.
void PersistantLevelDataManager::DeleteSaveData(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                                bool authenticated) {
  if (HasScoresFile(authenticated)) CloudFile::deleteFile(authenticatedFileName);
  CloudFile::deleteFile(unlockedFileName);
}

bool PersistantLevelDataManager::LoadScores(const std::string& saveFileName, std::uint64_t& lastCRC, bool mergeLoad) {
  return LoadFile(FileKind::Scores, saveFileName, lastCRC, mergeLoad);
}

bool PersistantLevelDataManager::LoadUnlocked(const std::string& saveFileName, std::uint64_t& lastCRC, bool mergeLoad) {
  return LoadFile(FileKind::Unlocked, saveFileName, lastCRC, mergeLoad);
}

// Shared loader for both files. Returns false when nothing could be read: not ready, absent,
// unreadable or empty. Returns true once there were bytes to examine, even if they were damaged or
// had been loaded before, so true does not mean that the records changed.
bool PersistantLevelDataManager::LoadFile(FileKind kind, const std::string& saveFileName, std::uint64_t& lastCRC,
                                          bool mergeLoad) {
  const bool scoresFile = kind == FileKind::Scores;
  const char* loader = scoresFile ? "LoadScores" : "LoadUnlocked";
  if (debugSave) engine::Log::Info("{}.{}(): loading {}", kType, loader, saveFileName);
  if (!SaveGameManager::FileReadyToRead(saveFileName, debugSave) || !CloudFile::exists(saveFileName)) return false;
  const std::optional<CloudFile::Bytes> bytes = CloudFile::readAllBytes(saveFileName);
  if (!bytes) return false;
  if (bytes->empty()) {
    // Never written so by the game: logged always, and replaced at the next save.
    engine::Log::Warning("{}.{}(): {} is empty, read nothing", kType, loader, saveFileName);
    return false;
  }

  TagStreamReader reader(*bytes);
  std::uint64_t storedCRC = 0;
  // Also yields the stored CRC, which serves as a fingerprint of the contents. The same reader
  // then goes on to the records.
  if (!CRCCheckManager::CheckCRCValid(reader, *bytes, &storedCRC)) {
    // A damaged file is always reported; what is in memory stays, and the file is kept aside
    // before the next save writes over it.
    engine::Log::Warning("{}.{}(): {} {}", kType, loader,
                         scoresFile ? "CRC invalid for level data." : "CRC invalid for unlocked data.", saveFileName);
    CloudFile::markDamaged(saveFileName);
  } else if (storedCRC == lastCRC) {
    // The same contents were handled before, so the records, which may have moved on since, are
    // left alone.
    if (debugSave) engine::Log::Info("{}.{}(): Hack crc check match. Data already loaded.", kType, loader);
  } else {
    // Noted before the records are read, so identical contents are not parsed a second time, even
    // if the reading below stops part way.
    lastCRC = storedCRC;
    // A plain load starts from blank scores, so a level missing from the file does not keep the
    // previous player's score. A merge must keep them for comparison, and the unlock file does not
    // clear anything.
    if (scoresFile && !mergeLoad) ResetScoresData();
    std::string tag;
    bool ended = false;
    // Ends at the end tag, at an empty tag or when a read fails. A string that is no known tag is
    // passed over and the next one tried. Just the first two ways out set ended, which is how a
    // broken file is told apart below.
    while (!ended && reader.ReadString(&tag)) {
      if (tag == ID_LEVEL_ID) {
        std::string levelID;
        if (!reader.ReadString(&levelID)) break;
        // Records are matched by id and not by position, so saved data still find their level
        // after scenes have been added or reordered.
        LevelSaveData* record = GetLevelSaveData(std::string_view(levelID));
        // An id the table does not know is read into a record that is dropped; its Arcade and
        // Timebomb blocks still reach the shared pair.
        LevelSaveData dropped;
        if (!LevelSaveData::Read(record ? *record : dropped, reader, mergeLoad)) break;
      } else if (tag == ID_LEVEL_DATA_END || tag.empty()) {
        ended = true;
      }
    }
    if (!ended) {
      engine::Log::Error("{}.{}(): Something went wrong reading {} data! {}. {}", kType, loader,
                         scoresFile ? "level" : "unlocked", saveFileName, reader.error());
      // The records after the break would be lost to the next save.
      CloudFile::markDamaged(saveFileName);
    }
  }
  // Sent after a damaged, already loaded or partly read file too, so listeners waiting for the
  // load to finish are not left waiting. They should read the table afresh and not assume a
  // change.
  FireOnLevelDataLoadedEvent();
  return true;
}

// Writes the layout LoadFile reads: for each record the id tag, the id and its block, then one end
// tag. Two records give tag, id, block, tag, id, block, end. A change here needs the same change
// there.
std::vector<std::uint8_t> PersistantLevelDataManager::Payload(FileKind kind) const {
  // The two files differ just in the block, so a member pointer chooses it once and the loop
  // serves both.
  const auto block = kind == FileKind::Scores ? &LevelSaveData::WriteScores : &LevelSaveData::WriteUnlocked;
  TagStreamWriter writer;
  for (const LevelSaveData& record : scores) {
    writer.WriteString(ID_LEVEL_ID);
    writer.WriteString(record.levelID);
    (record.*block)(writer);
  }
  writer.WriteString(ID_LEVEL_DATA_END);
  return writer.TakeBytes();
}

std::vector<std::uint8_t> PersistantLevelDataManager::ScoresPayload() const { return Payload(FileKind::Scores); }

std::vector<std::uint8_t> PersistantLevelDataManager::UnlockedPayload() const { return Payload(FileKind::Unlocked); }

void PersistantLevelDataManager::SaveScores(const std::string& saveFileName) {
  SaveFile(FileKind::Scores, saveFileName);
}

// Writes unlocks alone, despite the wider name. It is also the method registered with the class
// below.
void PersistantLevelDataManager::SaveLevelData() { SaveUnlocked(); }

void PersistantLevelDataManager::SaveUnlocked() { SaveFile(FileKind::Unlocked, unlockedFileName); }

void PersistantLevelDataManager::SaveFile(FileKind kind, const std::string& saveFileName) {
  const bool scoresFile = kind == FileKind::Scores;
  const std::vector<std::uint8_t> payload = Payload(kind);
  // CRCData is given the address of the same field that LoadFile compares with, which ties the
  // file written here to the check that skips contents already loaded.
  const std::vector<std::uint8_t> container =
      CRCCheckManager::CRCData(payload, scoresFile ? &loadedScoresCRC : &loadedUnlockedCRC);
  if (debugSave)
    engine::Log::Info("{}.{}(): saving {}", kType, scoresFile ? "SaveScores" : "SaveUnlocked", saveFileName);
  // A failed write is logged and not passed on to the caller. The records stay in memory, so the
  // next save tries again with the full data.
  if (CloudFile::writeAllBytes(saveFileName, container)) return;
  if (scoresFile) {
    engine::Log::Error("{}.SaveScores(): Error saving scores. {} could not be written", kType, saveFileName);
  } else {
    engine::Log::Error("{}.SaveUnlocked(): Error saving unlocked data. {} could not be written", kType, saveFileName);
  }
}

void RegisterPersistantLevelDataManagerClass() {
  using T = PersistantLevelDataManager;
  // The ranges guard the chapter arithmetic: a length of at least 1 keeps the division valid, and
  // at the upper limits 10000 + 10000 * 10000 is 100,010,000, well inside 32 bits. A new field
  // used in those sums needs a similar bound.
  engine::ClassDB::Class<T, engine::Behaviour>("PersistantLevelDataManager")
      .Field("chapterNames", &T::chapterNames)
      .Field("chapterLevelCount", &T::chapterLevelCount, engine::FieldRange::Between(1, kMaxSceneCount))
      .Field("chapterCount", &T::chapterCount, engine::FieldRange::Between(0, kMaxSceneCount))
      .Field("firstLevelSceneIndex", &T::firstLevelSceneIndex, engine::FieldRange::Between(0, kMaxSceneCount))
      .Field("sceneIndexStart", &T::sceneIndexStart, engine::FieldRange::Between(0, kMaxSceneCount))
      .Field("chapterLeaderboardNamePrefix", &T::chapterLeaderboardNamePrefix)
      .Field("overallLeaderboardID", &T::overallLeaderboardID)
      .Field("missionHeadingTopDefault", &T::missionHeadingTopDefault)
      .Field("missionHeadingBottomDefault", &T::missionHeadingBottomDefault)
      .Field("chapterHeadingBottomDefault", &T::chapterHeadingBottomDefault)
      .Field("unlockedFileName", &T::unlockedFileName)
      .Field("saveFileNamePostFix", &T::saveFileNamePostFix)
      .Field("debugSave", &T::debugSave)
      .Field("chapterUnlockStoreItemIDs", &T::chapterUnlockStoreItemIDs)
      .Field("authenticatedFileName", &T::authenticatedFileName)
      .Method("SaveLevelData", &T::SaveLevelData);
}

}  // namespace game
