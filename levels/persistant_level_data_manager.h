#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "levels/game_modes/game_modes.h"
#include "levels/level_save_data.h"

namespace game {

class LevelData;

// The level table: the persistent component on the object tagged "SceneTransferData", whose
// entries are the LevelData components of that object and its descendants, each with its saved
// record. It answers the lookups by scene index and keeps the high scores in memory.
class PersistantLevelDataManager final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<std::string> chapterNames;
  std::int32_t chapterLevelCount = 16;
  std::int32_t chapterCount = 3;
  std::int32_t firstLevelSceneIndex = 2;
  std::string chapterLeaderboardNamePrefix = "chapter_";
  std::string overallLeaderboardID = "overall_hero_rating";
  std::vector<std::string> chapterUnlockStoreItemIDs;
  // Diagnostic lines for lookups that find nothing.
  bool debugSave = false;
  // The entries, in hierarchy order, and their saved records at the same index.
  std::vector<engine::Ref<LevelData>> levelData;
  std::vector<LevelSaveData> scores;

  // The held table; while none is held, the table of the object registered under the unique tag
  // "SceneTransferData", which is then held. None when there is no such object or it has no table.
  [[nodiscard]] static PersistantLevelDataManager* GetInstance();

  // The first entry whose sceneIndex is the given build index; none when there is no such entry.
  [[nodiscard]] LevelData* GetLevelData(int sceneIndex) const;
  // The first saved record of that scene index, or none.
  [[nodiscard]] LevelSaveData* GetLevelSaveData(int sceneIndex);
  // (level - first level) / levels per chapter, truncated toward zero.
  [[nodiscard]] std::int32_t GetChapterIndex(std::int32_t levelIndex) const;
  [[nodiscard]] std::int32_t GetFirstSceneIndexOfChapter(std::int32_t chapterIndex) const;

  // The stored score of the level for the mode; 0 without a record.
  [[nodiscard]] std::int32_t GetHighscore(std::int32_t levelIndex, GameModes mode);
  // Survival writes the chapter's score unconditionally; other modes keep a recorded score that
  // is not lower.
  void SetHighscore(std::int32_t levelIndex, std::int32_t newScore, GameModes mode);
  void SetSurvivalChapterScore(std::int32_t levelIndex, std::int32_t newScore);
  // Story: the sum over the level's chapter; Survival: the chapter's score; otherwise 0.
  [[nodiscard]] std::int32_t GetLocalChapterScoreLevelIndex(std::int32_t levelIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetLocalModeScore(GameModes mode);
  // The entry's board ids with the mode's suffix; "" without an entry.
  [[nodiscard]] std::string GetChapterScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const;
  [[nodiscard]] std::string GetLevelScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const;

  void Awake() override;

 private:
  void WarnNoSaveData(const char* operation, std::int32_t levelIndex) const;
};

void RegisterPersistantLevelDataManagerClass();

}  // namespace game
