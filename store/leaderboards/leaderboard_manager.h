#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/providers.h"

namespace game {

class PersistantLevelDataManager;

// The player's own entry on one board, as a provider delivers it.
struct LeaderboardScore {
  std::string leaderboardId;
  std::string formattedValue;
  std::int32_t value = 0;
  std::string playerId;
  std::int32_t rank = 0;
  bool isFriend = false;
  std::string alias;
};

// The one place through which the game talks to platform leaderboards and achievements. The
// providers are the engine's current ones; with the providers that have none, nothing is
// available and every online call is skipped.
class LeaderboardManager final : public engine::Behaviour {
 public:
  // The level table; the run's table when not set.
  engine::Ref<PersistantLevelDataManager> levelData;
  bool debugLeaderboards = false;
  bool debugAchievements = false;
  // The player's own cached entries by board id.
  std::map<std::string, LeaderboardScore, std::less<>> playerRankings;
  std::string rankingOfflineText = "OFFLINE";
  std::string rankingNotRankedText = "NOT RANKED";

  // The first manager created; later ones are left alone.
  [[nodiscard]] static LeaderboardManager* instance();
  [[nodiscard]] static LeaderboardManager* GetInstance() { return instance(); }

  [[nodiscard]] static engine::LeaderboardProvider& leaderboards() { return engine::Services::Leaderboards(); }
  [[nodiscard]] static engine::AchievementProvider& achievements() { return engine::Services::Achievements(); }
  [[nodiscard]] bool LeaderboardsAvailable() const;
  [[nodiscard]] bool AchievementsAvailable() const;

  // Reports the level's local chapter score (Story, Survival) or the mode's local score (other
  // modes) and the total of every mode to the overall board; nothing unless available.
  static void SubmitOnlineScore(std::int32_t levelIndex, std::int32_t gameMode);
  // Asks for the player's scores on the mode's board (non-standard levels) or the level's chapter
  // board.
  void RetrieveOnlineScoresForPlayer(std::int32_t levelIndex, std::int32_t gameMode);
  void RetrieveOnlineScoresForPlayer();

  // The cached value on the mode's board or the level's chapter board: -1 without a manager, 0
  // when nothing is cached.
  [[nodiscard]] static std::int32_t GetOnlineModeScore(std::int32_t gameMode);
  [[nodiscard]] static std::int32_t GetOnlineChapterScore(std::int32_t levelIndex, std::int32_t gameMode);
  // The cached rank and its text; -1 with the not-ranked text (the offline text while no board is
  // available) when nothing is cached; -1 and "" without a manager.
  [[nodiscard]] static std::int32_t GetModeRank(std::int32_t gameMode, std::string& rankFormatted);
  [[nodiscard]] static std::int32_t GetChapterRankForLevel(std::int32_t levelIndex, std::int32_t gameMode,
                                                           std::string& rankFormatted);
  // Caches an entry of the current player ("" here) under its board id.
  void OnScoreForPlayerLoaded(const std::string& currentPlayer, const LeaderboardScore& score);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  [[nodiscard]] PersistantLevelDataManager* Table() const;
  [[nodiscard]] static std::string ChapterBoardOf(std::int32_t levelIndex, std::int32_t gameMode);
  [[nodiscard]] std::int32_t CachedScore(std::string_view boardId) const;
  [[nodiscard]] std::int32_t CachedRank(std::string_view boardId, std::string& rankFormatted) const;
  void SaveScoreReports() const;
};

void RegisterLeaderboardManagerClass();

}  // namespace game
