/*
 * Checks what Services hands out with and without a provider set. With none, its getters still
 * return usable objects, which report nothing available and log skipped calls at info level.
 * SetAds puts a caller's object in place, and either null or Reset takes it out again. The
 * registry is static, so the fixture resets it after each test.
 */
#include "engine/services/providers.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Services;

struct ServicesTest : testing::Test {
  LogCapture log;
  ~ServicesTest() override { Services::Reset(); }
};

// An advert provider that always has a video to show.
struct ReadyAdProvider final : engine::AdProvider {
  void Initialise(std::string_view) override {}
  void SetListener(engine::AdListener*) override {}
  bool IsRewardedVideoAvailable(std::string_view) const override { return true; }
  bool IsInterstitialAvailable(std::string_view) const override { return true; }
  bool IsPlacementCapped(std::string_view) const override { return false; }
  void LoadInterstitial() override {}
  void ShowRewardedVideo(std::string_view) override {}
  void ShowInterstitial(std::string_view) override {}
};

TEST_F(ServicesTest, WithoutProvidersNothingIsAvailableAndCallsAreSkipped) {
  engine::AdProvider& ads = Services::Ads();
  EXPECT_FALSE(ads.IsRewardedVideoAvailable("Main_Menu"));
  EXPECT_FALSE(ads.IsInterstitialAvailable("Level_End"));
  EXPECT_FALSE(ads.IsPlacementCapped("Main_Menu"));
  ads.ShowRewardedVideo("Main_Menu");
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "NoneAdProvider.ShowRewardedVideo(): no advert provider, showed nothing for 'Main_Menu'"));

  engine::LeaderboardProvider& boards = Services::Leaderboards();
  EXPECT_FALSE(boards.Available());
  boards.ReportScore(1200, "score_board");
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "NoneLeaderboardProvider.ReportScore(): no leaderboard provider, skipped 1200 for "
                           "'score_board'"));
  engine::AchievementProvider& achievements = Services::Achievements();
  EXPECT_FALSE(achievements.Available());
  // The progress is already a percentage: 50.0f is logged as 50%.
  achievements.ReportAchievement("sharpshooter", 50.0f, false);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "NoneAchievementProvider.ReportAchievement(): no achievement provider, skipped 50% for "
                           "'sharpshooter'"));

  Services::Analytics().RecordEvent("level_start", {{"level", 3}});
  // The analytics call has no line of its own to match; this only demands that nothing above
  // logged a warning or an error.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(ServicesTest, SetProvidersAreServedUntilReset) {
  // Services holds the address of this local, so the Reset below has to come before the body ends.
  ReadyAdProvider ready;
  Services::SetAds(&ready);
  // Comparing addresses shows that the caller's own object is served.
  EXPECT_EQ(&Services::Ads(), &ready);
  EXPECT_TRUE(Services::Ads().IsRewardedVideoAvailable("Main_Menu"));

  Services::SetAds(nullptr);
  EXPECT_FALSE(Services::Ads().IsRewardedVideoAvailable("Main_Menu"));

  // Set once more because the null above already removed it, which would leave Reset nothing to
  // prove.
  Services::SetAds(&ready);
  Services::Reset();
  EXPECT_NE(&Services::Ads(), &ready);
}

}  // namespace
