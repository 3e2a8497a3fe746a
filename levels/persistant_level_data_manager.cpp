#include "levels/persistant_level_data_manager.h"

#include <fmt/format.h>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/pooling/live.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"

namespace game {
namespace {

engine::Ref<PersistantLevelDataManager> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

PersistantLevelDataManager* HeldInstance() { return Live(g_instance); }

}  // namespace

PersistantLevelDataManager* PersistantLevelDataManager::GetInstance() {
  if (PersistantLevelDataManager* held = HeldInstance()) return held;
  engine::GameObject* holder = CachedUniqueTagObjectMap::GetObject("SceneTransferData");
  PersistantLevelDataManager* table = holder ? holder->GetComponent<PersistantLevelDataManager>() : nullptr;
  if (table) g_instance = engine::Ref<PersistantLevelDataManager>(table);
  return table;
}

LevelData* PersistantLevelDataManager::GetLevelData(int sceneIndex) const {
  for (const engine::Ref<LevelData>& ref : levelData) {
    LevelData* record = Live(ref);
    if (record && record->sceneIndex == sceneIndex) return record;
  }
  return nullptr;
}

LevelSaveData* PersistantLevelDataManager::GetLevelSaveData(int sceneIndex) {
  for (LevelSaveData& record : scores)
    if (record.sceneIndex == sceneIndex) return &record;
  return nullptr;
}

std::int32_t PersistantLevelDataManager::GetChapterIndex(std::int32_t levelIndex) const {
  // A zero chapter length is bad scene data; every level then counts as chapter 0.
  if (chapterLevelCount == 0) return 0;
  return (levelIndex - firstLevelSceneIndex) / chapterLevelCount;
}

std::int32_t PersistantLevelDataManager::GetFirstSceneIndexOfChapter(std::int32_t chapterIndex) const {
  return firstLevelSceneIndex + chapterIndex * chapterLevelCount;
}

void PersistantLevelDataManager::WarnNoSaveData(const char* operation, std::int32_t levelIndex) const {
  if (!debugSave) return;
  engine::Log::Warning("{} PersistantLevelDataManager.{}(): no save data found for level index {}",
                       gameObject()->name(), operation, levelIndex);
}

std::int32_t PersistantLevelDataManager::GetHighscore(std::int32_t levelIndex, GameModes mode) {
  const LevelSaveData* record = GetLevelSaveData(levelIndex);
  if (!record) {
    WarnNoSaveData("GetHighscore", levelIndex);
    return 0;
  }
  return record->GetHighscore(mode);
}

void PersistantLevelDataManager::SetHighscore(std::int32_t levelIndex, std::int32_t newScore, GameModes mode) {
  if (mode == GameModes::Survival) {
    SetSurvivalChapterScore(levelIndex, newScore);
    return;
  }
  LevelSaveData* record = GetLevelSaveData(levelIndex);
  if (!record) {
    WarnNoSaveData("SetHighscore", levelIndex);
    return;
  }
  if (record->GetHighscoreSet(mode) && record->GetHighscore(mode) >= newScore) return;
  record->SetHighscore(newScore, mode);
}

void PersistantLevelDataManager::SetSurvivalChapterScore(std::int32_t levelIndex, std::int32_t newScore) {
  const std::int32_t first = GetFirstSceneIndexOfChapter(GetChapterIndex(levelIndex));
  for (std::int32_t k = 0; k < chapterLevelCount; ++k)
    if (LevelSaveData* record = GetLevelSaveData(first + k)) record->SetHighscore(newScore, GameModes::Survival);
}

std::int32_t PersistantLevelDataManager::GetLocalChapterScoreLevelIndex(std::int32_t levelIndex, GameModes mode) {
  if (chapterLevelCount == 0) return 0;
  const std::int32_t first = levelIndex - (levelIndex - firstLevelSceneIndex) % chapterLevelCount;
  if (mode == GameModes::Survival) {
    const LevelSaveData* record = GetLevelSaveData(first);
    return record ? record->GetHighscore(GameModes::Survival) : 0;
  }
  if (mode != GameModes::Story) return 0;
  std::int32_t sum = 0;
  for (std::int32_t k = 0; k < chapterLevelCount; ++k)
    if (const LevelSaveData* record = GetLevelSaveData(first + k)) sum += record->GetHighscore(GameModes::Story);
  return sum;
}

std::int32_t PersistantLevelDataManager::GetLocalModeScore(GameModes mode) {
  switch (mode) {
    case GameModes::Story: {
      std::int32_t sum = 0;
      const std::int32_t end = firstLevelSceneIndex + chapterCount * chapterLevelCount;
      for (std::int32_t level = firstLevelSceneIndex; level < end; ++level)
        if (const LevelSaveData* record = GetLevelSaveData(level)) sum += record->GetHighscore(GameModes::Story);
      return sum;
    }
    case GameModes::Arcade:
      return LevelSaveData::arcadeHighscore();
    case GameModes::Timebomb:
      return LevelSaveData::timebombHighscore();
    case GameModes::Survival: {
      std::int32_t sum = 0;
      for (std::int32_t chapter = 0; chapter < chapterCount; ++chapter)
        if (const LevelSaveData* record = GetLevelSaveData(GetFirstSceneIndexOfChapter(chapter)))
          sum += record->GetHighscore(GameModes::Survival);
      return sum;
    }
    case GameModes::None:
    case GameModes::Precision:
      break;
  }
  return 0;
}

std::string PersistantLevelDataManager::GetChapterScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const {
  const LevelData* entry = GetLevelData(levelIndex);
  return entry ? entry->GetChapterLeaderboardID(mode) : std::string();
}

std::string PersistantLevelDataManager::GetLevelScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const {
  const LevelData* entry = GetLevelData(levelIndex);
  return entry ? entry->GetLevelScoreLeaderboardID(mode) : std::string();
}

void PersistantLevelDataManager::Awake() {
  // A later table leaves the held one alone and does nothing.
  if (PersistantLevelDataManager* held = HeldInstance(); held && held != this) return;
  std::vector<LevelData*> records;
  gameObject()->GetComponentsInChildren(records);
  levelData.assign(records.begin(), records.end());
  // The game-mode manager on this object exists before anything reads the table.
  if (auto* modes = GetComponent<GameModeManager>()) modes->Awake();
  scores.assign(records.size(), LevelSaveData{});
  for (std::size_t i = 0; i < records.size(); ++i) {
    LevelData& entry = *records[i];
    entry.chapterScoreLeaderboardID =
        fmt::format("{}{:03}", chapterLeaderboardNamePrefix, GetChapterIndex(entry.sceneIndex));
    entry.levelScoreLeaderboardID = entry.gameObject()->name();
    scores[i].Initialise(entry.sceneIndex, entry.levelID, entry.sceneIndex < firstLevelSceneIndex);
  }
  g_instance = engine::Ref<PersistantLevelDataManager>(this);
}

void RegisterPersistantLevelDataManagerClass() {
  using T = PersistantLevelDataManager;
  engine::ClassDB::Class<T, engine::Behaviour>("PersistantLevelDataManager")
      .Field("chapterNames", &T::chapterNames)
      .Field("chapterLevelCount", &T::chapterLevelCount)
      .Field("chapterCount", &T::chapterCount)
      .Field("firstLevelSceneIndex", &T::firstLevelSceneIndex)
      .Field("chapterLeaderboardNamePrefix", &T::chapterLeaderboardNamePrefix)
      .Field("overallLeaderboardID", &T::overallLeaderboardID)
      .Field("chapterUnlockStoreItemIDs", &T::chapterUnlockStoreItemIDs)
      .Field("debugSave", &T::debugSave);
}

}  // namespace game
