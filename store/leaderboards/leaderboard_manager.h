#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/providers.h"

namespace game {

class PersistantLevelDataManager;

// The one place through which the game talks to platform leaderboards and achievements. The
// providers are the engine's current ones; with the providers that have none, nothing is
// available and every online call is skipped.
class LeaderboardManager final : public engine::Behaviour {
 public:
  // The level table; the run's table when not set.
  engine::Ref<PersistantLevelDataManager> levelData;
  bool debugLeaderboards = false;
  bool debugAchievements = false;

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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  [[nodiscard]] PersistantLevelDataManager* Table() const;
  void SaveScoreReports() const;
};

void RegisterLeaderboardManagerClass();

}  // namespace game
