#include "engine/services/providers.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {
namespace {

// Plain pointers that are not owned or deleted here: a provider must stay alive until it is
// replaced or Reset clears it.
struct CurrentProviders {
  AdProvider* ads = nullptr;
  AnalyticsProvider* analytics = nullptr;
  LeaderboardProvider* leaderboards = nullptr;
  AchievementProvider* achievements = nullptr;
};

CurrentProviders& Current() {
  static CurrentProviders current;
  return current;
}

// None must derive from Provider and be default-constructible. It cannot be deduced from the
// argument, so callers name both types.
template <typename Provider, typename None>
Provider& OrNone(Provider* provider) {
  // One instance per type pair, shared by callers and untouched by Reset; it is built on the first
  // call even if a real provider is set.
  static None none;
  return provider != nullptr ? *provider : none;
}

}  // namespace

void NoneAdProvider::Initialise(std::string_view /*appKey*/) {
  Log::Info("NoneAdProvider.Initialise(): no advert provider, adverts stay unavailable");
}

void NoneAdProvider::ShowRewardedVideo(std::string_view placement) {
  Log::Info("NoneAdProvider.ShowRewardedVideo(): no advert provider, showed nothing for '{}'", placement);
}

void NoneAdProvider::ShowInterstitial(std::string_view placement) {
  Log::Info("NoneAdProvider.ShowInterstitial(): no advert provider, showed nothing for '{}'", placement);
}

void NoneLeaderboardProvider::ReportScore(std::int64_t score, std::string_view leaderboardId) {
  Log::Info("NoneLeaderboardProvider.ReportScore(): no leaderboard provider, skipped {} for '{}'", score, leaderboardId);
}

void NoneLeaderboardProvider::ViewLeaderboards() {
  Log::Info("NoneLeaderboardProvider.ViewLeaderboards(): no leaderboard provider, showed nothing");
}

void NoneLeaderboardProvider::ViewLeaderboard(std::string_view leaderboardId) {
  Log::Info("NoneLeaderboardProvider.ViewLeaderboard(): no leaderboard provider, showed nothing for '{}'", leaderboardId);
}

// The completion is logged as passed, in front of the percent sign, without scaling.
void NoneAchievementProvider::ReportAchievement(std::string_view achievementId, float completion, bool /*notification*/) {
  Log::Info("NoneAchievementProvider.ReportAchievement(): no achievement provider, skipped {}% for '{}'", completion,
            achievementId);
}

void NoneAchievementProvider::ViewAchievements() {
  Log::Info("NoneAchievementProvider.ViewAchievements(): no achievement provider, showed nothing");
}

// The reference is to whatever is set at this moment; one kept across a later SetAds or Reset
// still points to the earlier provider.
AdProvider& Services::Ads() { return OrNone<AdProvider, NoneAdProvider>(Current().ads); }
AnalyticsProvider& Services::Analytics() {
  return OrNone<AnalyticsProvider, NoneAnalyticsProvider>(Current().analytics);
}
LeaderboardProvider& Services::Leaderboards() {
  return OrNone<LeaderboardProvider, NoneLeaderboardProvider>(Current().leaderboards);
}
AchievementProvider& Services::Achievements() {
  return OrNone<AchievementProvider, NoneAchievementProvider>(Current().achievements);
}
void Services::SetAds(AdProvider* provider) { Current().ads = provider; }
void Services::SetAnalytics(AnalyticsProvider* provider) { Current().analytics = provider; }
void Services::SetLeaderboards(LeaderboardProvider* provider) { Current().leaderboards = provider; }
void Services::SetAchievements(AchievementProvider* provider) { Current().achievements = provider; }
void Services::Reset() { Current() = CurrentProviders{}; }

namespace {
// Each world starts from the default facts and providers; the host sets its own after creating it.
const ResetOnWorld kReset([] { Services::Reset(); });
}  // namespace

}  // namespace engine
