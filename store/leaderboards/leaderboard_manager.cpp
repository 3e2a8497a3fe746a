/*
 * Passes the player's local scores to the leaderboard provider and answers score and rank queries
 * from a cache. Submitting reads the level table and reports at once; retrieving only sends a
 * request, and entries reach playerRankings when OnScoreForPlayerLoaded is called with them. The
 * score and rank getters look in that map alone, so they give the last cached entry and do not ask
 * the provider for a new one. The static calls find their data through instance(), so a manager
 * must have run Awake before they give anything but their fallback.
 */
#include "store/leaderboards/leaderboard_manager.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/persistant_level_data_manager.h"

namespace game {
namespace {

engine::Ref<LeaderboardManager> g_instance;
// The handle is static and would outlive its world; clearing it lets the first manager of the next
// world register in Awake.
engine::ResetOnWorld reset([] { g_instance.Reset(); });

// Story and Survival are scored per level, so they report to a chapter board; another mode has one
// score and one board for the whole mode.
bool ChapterBoardMode(GameModes mode) { return mode == GameModes::Story || mode == GameModes::Survival; }

}  // namespace

LeaderboardManager* LeaderboardManager::instance() { return Live(g_instance); }

bool LeaderboardManager::LeaderboardsAvailable() const { return leaderboards().Available(); }

bool LeaderboardManager::AchievementsAvailable() const {
  const bool available = achievements().Available();
  if (!available && debugAchievements) engine::Log::Info("AchievementsAvailable() achievements == null");
  return available;
}

// The fallback can be null too, so callers test the result before using it.
PersistantLevelDataManager* LeaderboardManager::Table() const {
  if (PersistantLevelDataManager* table = Live(levelData)) return table;
  return PersistantLevelDataManager::GetInstance();
}

// For level 3 in Story, that level's chapter score goes to its chapter board. In a mode other than
// Story and Survival, levelIndex serves only the warning text. Either way a second report follows
// with the total.
void LeaderboardManager::SubmitOnlineScore(std::int32_t levelIndex, std::int32_t gameMode) {
  const LeaderboardManager* manager = instance();
  if (!manager || !manager->LeaderboardsAvailable()) return;
  // The local scores live in the level table; without one there is nothing to submit.
  PersistantLevelDataManager* table = manager->Table();
  if (!table) {
    engine::Log::Warning("LeaderboardManager.SubmitOnlineScore(): no level table, nothing submitted for level {}",
                         levelIndex);
    return;
  }
  const auto mode = static_cast<GameModes>(gameMode);
  engine::LeaderboardProvider& boards = leaderboards();
  if (ChapterBoardMode(mode)) {
    boards.ReportScore(table->GetLocalChapterScoreLevelIndex(levelIndex, mode),
                       table->GetChapterScoreLeaderboardID(levelIndex, mode));
  } else {
    boards.ReportScore(table->GetLocalModeScore(mode), GameModeManager::GetModeLeaderboardID(mode));
  }
  // The sum is kept in 64 bits, and the loop relies on the modes' enum values running from 0 to
  // GameModesCount - 1.
  std::int64_t total = 0;
  for (std::int32_t m = 0; m < GameModeManager::GameModesCount; ++m)
    total += table->GetLocalModeScore(static_cast<GameModes>(m));
  boards.ReportScore(total, table->overallLeaderboardID);
}

void LeaderboardManager::RetrieveOnlineScoresForPlayer(std::int32_t levelIndex, std::int32_t gameMode) {
  if (!LeaderboardsAvailable()) return;
  const auto mode = static_cast<GameModes>(gameMode);
  // The board is chosen by the type of levels being played, whereas SubmitOnlineScore chooses by
  // mode; changing one choice does not change the other.
  if (GameModeManager::GetLevelsType() != GameModeSettings::LevelsType::Standard) {
    leaderboards().RetrieveOnlineScores(GameModeManager::GetModeLeaderboardID(mode));
    return;
  }
  const PersistantLevelDataManager* table = Table();
  leaderboards().RetrieveOnlineScores(table ? table->GetChapterScoreLeaderboardID(levelIndex, mode) : std::string());
}

void LeaderboardManager::RetrieveOnlineScoresForPlayer() {
  if (LeaderboardsAvailable()) leaderboards().RetrieveOnlineScoresForPlayer();
}

// Being static, it goes through the registered manager to reach a table, and gives an empty id
// when either is absent.
std::string LeaderboardManager::ChapterBoardOf(std::int32_t levelIndex, std::int32_t gameMode) {
  const LeaderboardManager* manager = instance();
  const PersistantLevelDataManager* table = manager ? manager->Table() : nullptr;
  return table ? table->GetChapterScoreLeaderboardID(levelIndex, static_cast<GameModes>(gameMode)) : std::string();
}

std::int32_t LeaderboardManager::CachedScore(std::string_view boardId) const {
  // The map's transparent comparator (std::less<>) lets a string_view be looked up without
  // building a std::string.
  const auto found = playerRankings.find(boardId);
  // A cached value of 0 and a missing entry look the same to the caller.
  return found == playerRankings.end() ? 0 : found->second.value;
}

std::int32_t LeaderboardManager::CachedRank(std::string_view boardId, std::string& rankFormatted) const {
  const auto found = playerRankings.find(boardId);
  if (found == playerRankings.end()) {
    // Availability is asked at the time of the call, so the text for an unranked board can change
    // although the cache has not. With an entry of rank 7, the text is "7" and the result 7,
    // online or not.
    rankFormatted = LeaderboardsAvailable() ? rankingNotRankedText : rankingOfflineText;
    return -1;
  }
  rankFormatted = std::to_string(found->second.rank);
  return found->second.rank;
}

std::int32_t LeaderboardManager::GetOnlineModeScore(std::int32_t gameMode) {
  const LeaderboardManager* manager = instance();
  if (!manager) return -1;
  return manager->CachedScore(GameModeManager::GetModeLeaderboardID(static_cast<GameModes>(gameMode)));
}

std::int32_t LeaderboardManager::GetOnlineChapterScore(std::int32_t levelIndex, std::int32_t gameMode) {
  const LeaderboardManager* manager = instance();
  if (!manager) return -1;
  return manager->CachedScore(ChapterBoardOf(levelIndex, gameMode));
}

std::int32_t LeaderboardManager::GetModeRank(std::int32_t gameMode, std::string& rankFormatted) {
  const LeaderboardManager* manager = instance();
  if (!manager) {
    rankFormatted.clear();
    return -1;
  }
  return manager->CachedRank(GameModeManager::GetModeLeaderboardID(static_cast<GameModes>(gameMode)), rankFormatted);
}

std::int32_t LeaderboardManager::GetChapterRankForLevel(std::int32_t levelIndex, std::int32_t gameMode,
                                                        std::string& rankFormatted) {
  const LeaderboardManager* manager = instance();
  if (!manager) {
    rankFormatted.clear();
    return -1;
  }
  return manager->CachedRank(ChapterBoardOf(levelIndex, gameMode), rankFormatted);
}

void LeaderboardManager::OnScoreForPlayerLoaded(const std::string& currentPlayer, const LeaderboardScore& score) {
  // Entries of other players are dropped, so a board id holds at most one entry, the player's own.
  if (score.playerId != currentPlayer) return;
  // Adds the board or replaces its older entry whole, so value and rank come from the same
  // delivery.
  playerRankings[score.leaderboardId] = score;
}

void LeaderboardManager::SaveScoreReports() const {
  if (LeaderboardsAvailable()) leaderboards().SaveScoreReports();
}

void LeaderboardManager::Awake() {
  // A later manager goes on existing unregistered; it can take the place only if its Awake runs
  // while instance() gives null.
  if (instance()) return;
  g_instance = engine::Ref<LeaderboardManager>(this);
}

void LeaderboardManager::OnEnable() {
  if (LeaderboardsAvailable()) leaderboards().OnEnable();
  // Asks the provider directly, so the debug line of AchievementsAvailable is not logged here.
  if (achievements().Available()) achievements().OnEnable();
}

void LeaderboardManager::OnDisable() {
  if (LeaderboardsAvailable()) leaderboards().OnDisable();
  if (achievements().Available()) achievements().OnDisable();
}

// The first manager asks (or any, while none is registered).
void LeaderboardManager::OnApplicationPause(bool paused) {
  const LeaderboardManager* first = instance();
  if (paused && (!first || first == this)) SaveScoreReports();
}

void LeaderboardManager::OnApplicationQuit() {
  // The same rule as on pause: among several managers only the registered one saves, so the
  // reports are not saved once per manager.
  const LeaderboardManager* first = instance();
  if (!first || first == this) SaveScoreReports();
}

void RegisterLeaderboardManagerClass() {
  using L = LeaderboardManager;
  // RetrieveOnlineScoresForPlayer is overloaded, so each pointer needs a cast to name one
  // signature; without it the address is ambiguous. Both go in under one name and differ by their
  // parameters.
  engine::ClassDB::Class<L, engine::Behaviour>("LeaderboardManager")
      .Field("levelData", &L::levelData)
      .Field("debugLeaderboards", &L::debugLeaderboards)
      .Field("debugAchievements", &L::debugAchievements)
      .Method("RetrieveOnlineScoresForPlayer", static_cast<void (L::*)()>(&L::RetrieveOnlineScoresForPlayer))
      .Method("RetrieveOnlineScoresForPlayer",
              static_cast<void (L::*)(std::int32_t, std::int32_t)>(&L::RetrieveOnlineScoresForPlayer));
}

}  // namespace game
