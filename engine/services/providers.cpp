#include "engine/services/providers.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {
namespace {

struct CurrentProviders {
  AdProvider* ads = nullptr;
  AnalyticsProvider* analytics = nullptr;
  LeaderboardProvider* leaderboards = nullptr;
};

CurrentProviders& Current() {
  static CurrentProviders current;
  return current;
}

template <typename Provider, typename None>
Provider& OrNone(Provider* provider) {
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

void NoneLeaderboardProvider::ReportScore(std::string_view boardId, std::int64_t score) {
  Log::Info("NoneLeaderboardProvider.ReportScore(): no leaderboard provider, skipped {} for '{}'", score, boardId);
}

void NoneLeaderboardProvider::ReportAchievementProgress(std::string_view achievementId, double percent) {
  Log::Info("NoneLeaderboardProvider.ReportAchievementProgress(): no leaderboard provider, skipped {}% for '{}'",
            percent, achievementId);
}

void NoneLeaderboardProvider::ShowLeaderboardUI() {
  Log::Info("NoneLeaderboardProvider.ShowLeaderboardUI(): no leaderboard provider, showed nothing");
}

void NoneLeaderboardProvider::ShowAchievementsUI() {
  Log::Info("NoneLeaderboardProvider.ShowAchievementsUI(): no leaderboard provider, showed nothing");
}

AdProvider& Services::Ads() { return OrNone<AdProvider, NoneAdProvider>(Current().ads); }
AnalyticsProvider& Services::Analytics() {
  return OrNone<AnalyticsProvider, NoneAnalyticsProvider>(Current().analytics);
}
LeaderboardProvider& Services::Leaderboards() {
  return OrNone<LeaderboardProvider, NoneLeaderboardProvider>(Current().leaderboards);
}
void Services::SetAds(AdProvider* provider) { Current().ads = provider; }
void Services::SetAnalytics(AnalyticsProvider* provider) { Current().analytics = provider; }
void Services::SetLeaderboards(LeaderboardProvider* provider) { Current().leaderboards = provider; }
void Services::Reset() { Current() = CurrentProviders{}; }

namespace {
// Each world starts from the default facts and providers; the host sets its own after creating it.
const ResetOnWorld kReset([] { Services::Reset(); });
}  // namespace

}  // namespace engine
