#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "levels/game_modes/game_modes.h"
#include "levels/level_save_data.h"

namespace game {

class LevelData;
class StoreItem;

// The level table: the persistent component on the object tagged "SceneTransferData", whose
// entries are the LevelData components of that object and its active descendants, sorted by the
// names of their objects, the position being the scene index. Each entry has its saved record at
// the same index. It answers chapters, names, headings, unlocks, medals and scores, and loads and
// saves the records through the save events: "unlocked.save" for the device and the player's
// scores file. A file that fails its check, or whose records break off, is kept aside before the
// next save writes over it; an empty one is reported.
class PersistantLevelDataManager final : public engine::Behaviour {
 public:
  static constexpr std::int32_t levelSaveVersionNumber = 1;
  static constexpr std::string_view ID_LEVEL_ID = "ID_LEVEL_ID";
  static constexpr std::string_view ID_LEVEL_DATA_END = "ID_LEVEL_DATA_END";

  // Scene data.
  std::vector<std::string> chapterNames;
  std::int32_t chapterLevelCount = 16;
  std::int32_t chapterCount = 3;
  std::int32_t firstLevelSceneIndex = 2;
  std::int32_t sceneIndexStart = 1;
  std::string chapterLeaderboardNamePrefix = "chapter_";
  std::string overallLeaderboardID = "overall_hero_rating";
  std::string missionHeadingTopDefault = "MISSISON";
  std::string missionHeadingBottomDefault = "ACCOMPLISHED";
  std::string chapterHeadingBottomDefault = "COMPLETE";
  std::string unlockedFileName = "unlocked.save";
  std::string saveFileNamePostFix = "scores.save";
  // Diagnostic lines of the lookups and the files.
  bool debugSave = false;
  // The entries, by scene index, and their saved records at the same index.
  std::vector<engine::Ref<LevelData>> levelData;
  std::vector<LevelSaveData> scores;
  // Level id to entry, and to the index of its saved record in `scores`.
  std::map<std::string, engine::Ref<LevelData>, std::less<>> levelIDLevelDataMap;
  std::map<std::string, std::size_t, std::less<>> levelIDLevelSaveDataMap;
  std::vector<std::string> chapterUnlockStoreItemIDs;
  // The player's scores file name; "" until the player id is known.
  std::string authenticatedFileName;
  // The CRC of each file last loaded or saved.
  std::uint64_t loadedUnlockedCRC = 0;
  std::uint64_t loadedScoresCRC = 0;

  // The held table; while none is held, the table of the object registered under the unique tag
  // "SceneTransferData", which is then held. None when there is no such object or it has no table.
  [[nodiscard]] static PersistantLevelDataManager* GetInstance();
  // Raised after a level save file was found and read.
  [[nodiscard]] static engine::StaticEvent<>& onLevelDataLoaded();

  // Chapters: chapter(L) = (L - firstLevelSceneIndex) / chapterLevelCount, truncated toward zero.
  [[nodiscard]] std::int32_t FirstLevelSceneIndex() const;
  [[nodiscard]] std::int32_t GetChapterIndex(std::int32_t levelIndex) const;
  [[nodiscard]] std::int32_t GetFirstSceneIndexOfChapter(std::int32_t chapterIndex) const;
  [[nodiscard]] std::vector<std::int32_t> GetChapterLevelIndices(std::int32_t chapterIndex) const;
  [[nodiscard]] bool IsLastLevelOfChapter(std::int32_t levelIndex) const;
  [[nodiscard]] bool IsLastLevelOfGame(std::int32_t levelIndex) const;

  // Lookups by scene index take the first entry or record of that index.
  [[nodiscard]] LevelData* GetLevelData(int sceneIndex) const;
  [[nodiscard]] LevelSaveData* GetLevelSaveData(int sceneIndex);
  // The saved record of that level id, or none.
  [[nodiscard]] LevelSaveData* GetLevelSaveData(std::string_view levelID);
  [[nodiscard]] std::string GetFullLevelName(std::int32_t levelIndex) const;
  [[nodiscard]] std::string GetChapterName(std::int32_t chapterIndex) const;
  // The current mode's name when its levels are not the standard ones, else the chapter's name.
  [[nodiscard]] std::string GetChapterNameByLevelIndex(std::int32_t levelIndex) const;
  [[nodiscard]] std::string GetAggregateName(std::int32_t levelIndex) const;
  [[nodiscard]] std::string GetHeadingTopText(std::int32_t levelIndex) const;
  [[nodiscard]] std::string GetHeadingBottomText(std::int32_t levelIndex) const;
  [[nodiscard]] std::vector<std::int32_t> GetArcadeLevels() const;
  [[nodiscard]] std::vector<std::int32_t> GetTimebombLevels() const;
  // The entry's board ids with the mode's suffix; "" without an entry.
  [[nodiscard]] std::string GetChapterScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const;
  [[nodiscard]] std::string GetLevelScoreLeaderboardID(std::int32_t levelIndex, GameModes mode) const;

  // Unlocks: a record's `unlocked` flag means its level was completed, which opens the next.
  [[nodiscard]] bool LevelUnlocked(std::int32_t levelIndex);
  [[nodiscard]] bool ChapterUnlocked(std::int32_t chapterIndex);
  [[nodiscard]] bool ChapterCompletelyUnlocked(std::int32_t chapterIndex);
  void UnlockLevel(std::int32_t levelIndex);
  void UnlockChapterCompletely(std::int32_t chapterIndex);
  // None when the chapter has no unlock item.
  [[nodiscard]] StoreItem* GetUnlockItemForChapter(std::int32_t chapterIndex) const;
  [[nodiscard]] std::int32_t GetLevelsCompletedCount() const;

  // Medals: Story and Precision only, against the entry's thresholds.
  [[nodiscard]] std::int32_t GetMaxLevelMedalCount(std::int32_t levelIndex, GameModes mode) const;
  [[nodiscard]] std::int32_t GetMedalEarnedCount(std::int32_t levelIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetMedalEarnedCount(std::int32_t levelIndex, std::int32_t score, GameModes mode) const;
  [[nodiscard]] static std::int32_t GetMedalEarnedCount(const LevelData* level, std::int32_t score, GameModes mode);
  [[nodiscard]] bool GetMedalIndexEarned(std::int32_t levelIndex, GameModes mode, std::int32_t medalIndex);
  [[nodiscard]] static bool GetMedalIndexEarned(const LevelData* level, std::int32_t score, GameModes mode,
                                                std::int32_t medalIndex);
  [[nodiscard]] float GetCurrentMedalPercentage(std::int32_t levelIndex, std::int32_t score, std::int32_t currentMedal,
                                                GameModes mode) const;
  [[nodiscard]] static float GetCurrentMedalPercentage(const LevelData* level, std::int32_t score,
                                                       std::int32_t currentMedal, GameModes mode);
  [[nodiscard]] std::int32_t GetChapterMedalEarnedCount(std::int32_t chapterNumber, GameModes mode);
  [[nodiscard]] std::int32_t GetChapterMaxMedals(std::int32_t chapterNumber, GameModes mode) const;
  [[nodiscard]] std::int32_t GetChapterMedalIndexEarnedCount(std::int32_t chapterNumber, GameModes mode,
                                                             std::int32_t medalIndex);
  [[nodiscard]] std::int32_t GetModeMedalEarnedCount(GameModes mode);
  [[nodiscard]] std::int32_t GetModeMaxMedals(GameModes mode) const;
  [[nodiscard]] std::int32_t GetModeMedalIndexEarnedCount(GameModes mode, std::int32_t medalIndex);

  // Scores.
  [[nodiscard]] std::int32_t GetHighscore(std::int32_t levelIndex, GameModes mode);
  // Survival writes the chapter's score unconditionally; other modes keep a recorded score that
  // is not lower.
  void SetHighscore(std::int32_t levelIndex, std::int32_t newScore, GameModes mode);
  void SetSurvivalChapterScore(std::int32_t levelIndex, std::int32_t newScore);
  // Story: the sum over the level's chapter; Survival: the chapter's score; otherwise 0.
  [[nodiscard]] std::int32_t GetLocalChapterScoreLevelIndex(std::int32_t levelIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetLocalChapterScoreChapterIndex(std::int32_t chapterIndex, GameModes mode);
  // The higher of the local and the cached online chapter score; a higher online Survival score
  // is written into the chapter.
  [[nodiscard]] std::int32_t GetChapterScore(std::int32_t levelIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetChapterScoreChapterIndex(std::int32_t chapterIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetChapterScoreForLevel(std::int32_t levelIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetLocalModeScore(GameModes mode);
  [[nodiscard]] std::int32_t GetModeScore(GameModes mode);
  [[nodiscard]] std::int32_t GetLocalTotalScore();
  [[nodiscard]] std::int32_t GetAggregateScore(std::int32_t levelIndex, GameModes mode);
  [[nodiscard]] std::int32_t GetAggregateRank(std::int32_t levelIndex, GameModes mode, std::string& rankingText);

  // Gives every entry its scene index, defaults and board ids, and every record its reset values.
  void ResetLevelData();
  // Each record initialised again with its scene index, level id and unlocked flag.
  void ResetScoresData();
  void FireOnLevelDataLoadedEvent();

  // Save handlers, with the save events' arguments (player id, device id, authenticated).
  void PlayerIDChanged(const std::string& newPlayerID, const std::string& oldPlayerID);
  void LoadScores(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void LoadScoresMerge(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void LoadUnlocked(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void LoadUnlockedMerge(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void Save(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void DeleteSaveData(const std::string& playerID, const std::string& deviceID, bool authenticated);
  // True when the file existed and its bytes were read (also when they were damaged).
  bool LoadScores(const std::string& saveFileName, std::uint64_t& lastCRC, bool mergeLoad);
  bool LoadUnlocked(const std::string& saveFileName, std::uint64_t& lastCRC, bool mergeLoad);
  void SaveScores(const std::string& saveFileName);
  void SaveUnlocked();
  // The answer to "SaveLevelData" from a scripted unlock: the unlocks file is written at once, so
  // the unlock is not lost before the next level end.
  void SaveLevelData();
  // The payloads as written, before the CRC.
  [[nodiscard]] std::vector<std::uint8_t> ScoresPayload() const;
  [[nodiscard]] std::vector<std::uint8_t> UnlockedPayload() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class FileKind { Scores, Unlocked };
  bool LoadFile(FileKind kind, const std::string& saveFileName, std::uint64_t& lastCRC, bool mergeLoad);
  void SaveFile(FileKind kind, const std::string& saveFileName);
  [[nodiscard]] std::vector<std::uint8_t> Payload(FileKind kind) const;
  [[nodiscard]] bool HasScoresFile(bool authenticated) const;
  void RegisterSaveHandlers();
  void WarnNoLevelData(const char* operation, std::int32_t levelIndex) const;
  void WarnNoSaveData(const char* operation, std::int32_t levelIndex) const;
  [[nodiscard]] LevelData* FindLevelData(const char* operation, std::int32_t levelIndex) const;
  [[nodiscard]] LevelSaveData* FindSaveData(const char* operation, std::int32_t levelIndex);

  bool registered_ = false;
};

void RegisterPersistantLevelDataManagerClass();

}  // namespace game
