#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The outside services a mobile game talks to: adverts, analytics and leaderboards. Each is an
// interface with a provider that has none; `Services` holds the current ones. The game sees only
// these interfaces, so a run without any service behaves as a device without a network would.

struct AdError {
  int code = 0;
  std::string description;
};

// What the mediation service reports. Calls come from inside the provider; every hook does
// nothing unless overridden.
class AdListener {
 public:
  virtual ~AdListener() = default;

  virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
  virtual void OnRewardedVideoOpened(std::string_view /*placement*/) {}
  virtual void OnRewardedVideoClosed(std::string_view /*placement*/) {}
  virtual void OnRewardedVideoRewarded(std::string_view /*placement*/, std::string_view /*rewardName*/,
                                       int /*amount*/) {}
  virtual void OnRewardedVideoShowFailed(std::string_view /*placement*/, const AdError& /*error*/) {}
  virtual void OnInterstitialReady() {}
  virtual void OnInterstitialLoadFailed(const AdError& /*error*/) {}
  virtual void OnInterstitialClicked() {}
  virtual void OnInterstitialShowSucceeded() {}
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  virtual void Initialise(std::string_view appKey) = 0;
  // Not owning; null detaches. The listener must outlive its registration.
  virtual void SetListener(AdListener* listener) = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable(std::string_view placement) const = 0;
  [[nodiscard]] virtual bool IsInterstitialAvailable(std::string_view placement) const = 0;
  [[nodiscard]] virtual bool IsPlacementCapped(std::string_view placement) const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowRewardedVideo(std::string_view placement) = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;
};

// No adverts: nothing is ever available, capped or shown, and no listener hook is called.
class NoneAdProvider final : public AdProvider {
 public:
  void Initialise(std::string_view appKey) override;
  void SetListener(AdListener* /*listener*/) override {}
  [[nodiscard]] bool IsRewardedVideoAvailable(std::string_view /*placement*/) const override { return false; }
  [[nodiscard]] bool IsInterstitialAvailable(std::string_view /*placement*/) const override { return false; }
  [[nodiscard]] bool IsPlacementCapped(std::string_view /*placement*/) const override { return false; }
  void LoadInterstitial() override {}
  void ShowRewardedVideo(std::string_view placement) override;
  void ShowInterstitial(std::string_view placement) override;
};

using AnalyticsValue = std::variant<std::int32_t, float, std::string, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;

  virtual void Initialise() = 0;
  virtual void RecordEvent(std::string_view name, const AnalyticsParams& params) = 0;
  void RecordEvent(std::string_view name) { RecordEvent(name, {}); }
  virtual void SetGamePhase(std::string_view phase) = 0;
  // Whether the player limited tracking (the consent prompt's answer).
  virtual void SetUserTrackingLimited(bool limited) = 0;
  virtual void SetPerformanceReporting(bool enabled) = 0;
};

// No analytics: every call is ignored.
class NoneAnalyticsProvider final : public AnalyticsProvider {
 public:
  using AnalyticsProvider::RecordEvent;
  void Initialise() override {}
  void RecordEvent(std::string_view /*name*/, const AnalyticsParams& /*params*/) override {}
  void SetGamePhase(std::string_view /*phase*/) override {}
  void SetUserTrackingLimited(bool /*limited*/) override {}
  void SetPerformanceReporting(bool /*enabled*/) override {}
};

// Platform leaderboards. Scores come back to the game through the leaderboard facade's callbacks.
class LeaderboardProvider {
 public:
  virtual ~LeaderboardProvider() = default;

  virtual void ReportScore(std::int64_t score, std::string_view leaderboardId) = 0;
  virtual void ViewLeaderboards() = 0;
  virtual void ViewLeaderboard(std::string_view leaderboardId) = 0;
  [[nodiscard]] virtual bool Available() const = 0;
  virtual void OnEnable() = 0;
  virtual void OnDisable() = 0;
  virtual void SaveScoreReports() = 0;
  virtual void RetrieveOnlineScores(std::string_view leaderboardId) = 0;
  virtual void RetrieveOnlineScoresForPlayer() = 0;
};

// No leaderboards: never available; reports and screens are skipped with an info line.
class NoneLeaderboardProvider final : public LeaderboardProvider {
 public:
  void ReportScore(std::int64_t score, std::string_view leaderboardId) override;
  void ViewLeaderboards() override;
  void ViewLeaderboard(std::string_view leaderboardId) override;
  [[nodiscard]] bool Available() const override { return false; }
  void OnEnable() override {}
  void OnDisable() override {}
  void SaveScoreReports() override {}
  void RetrieveOnlineScores(std::string_view /*leaderboardId*/) override {}
  void RetrieveOnlineScoresForPlayer() override {}
};

// Platform achievements.
class AchievementProvider {
 public:
  virtual ~AchievementProvider() = default;

  virtual void OnEnable() = 0;
  virtual void OnDisable() = 0;
  // Completion in percent, 0 to 100.
  virtual void ReportAchievement(std::string_view achievementId, float completion, bool notification) = 0;
  [[nodiscard]] virtual bool Available() const = 0;
  virtual void ViewAchievements() = 0;
  virtual void RetrieveOnlineAchievementsForPlayer() = 0;
  virtual void ResetAll() = 0;
};

// No achievements: never available; reports and screens are skipped with an info line.
class NoneAchievementProvider final : public AchievementProvider {
 public:
  void OnEnable() override {}
  void OnDisable() override {}
  void ReportAchievement(std::string_view achievementId, float completion, bool notification) override;
  [[nodiscard]] bool Available() const override { return false; }
  void ViewAchievements() override;
  void RetrieveOnlineAchievementsForPlayer() override {}
  void ResetAll() override {}
};

// The current providers, process-wide. Setters do not take ownership: whoever sets a provider
// keeps it alive until it is replaced or Reset(). Null restores the provider that has none.
class Services {
 public:
  [[nodiscard]] static AdProvider& Ads();
  [[nodiscard]] static AnalyticsProvider& Analytics();
  [[nodiscard]] static LeaderboardProvider& Leaderboards();
  [[nodiscard]] static AchievementProvider& Achievements();
  static void SetAds(AdProvider* provider);
  static void SetAnalytics(AnalyticsProvider* provider);
  static void SetLeaderboards(LeaderboardProvider* provider);
  static void SetAchievements(AchievementProvider* provider);
  // Back to the providers that have none; the world calls it when it is created.
  static void Reset();
};

}  // namespace engine
