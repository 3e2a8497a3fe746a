/*
 * Checks that analytics events survive the trip to a file of one JSON object per line and back,
 * and that the reader copes with damaged lines. The provider writes through the fixture's file
 * store, while the static ReadEvents parses the same file without needing a provider. Comparing
 * the two lists covers both directions, and the captured log shows what the reader skipped.
 */
#include "engine/services/headless_analytics_provider.h"

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using engine::AnalyticsEvent;
using engine::FileStore;
using engine::HeadlessAnalyticsProvider;
using engine::LogLevel;

using HeadlessAnalyticsProviderTest = engine::test_support::StoreFolderTest;

TEST_F(HeadlessAnalyticsProviderTest, EventsAreKeptAndCanBeReadBackFromTheFile) {
  HeadlessAnalyticsProvider analytics(files);
  analytics.RecordEvent("game_start");
  // One parameter of every supported kind. The quotes and the line break in the mode text matter
  // most: unless they are escaped, the event would spread over two lines and the reader would see
  // two broken ones.
  analytics.RecordEvent("level_complete", {{"level", 12},
                                           {"time", 0.1f},
                                           {"mode", std::string("Campaign \"A\"\n")},
                                           {"firstTry", true},
                                           {"coins", -3}});

  const std::vector<AnalyticsEvent> expected = {
      {"game_start", {}},
      {"level_complete",
       {{"level", 12}, {"time", 0.1f}, {"mode", std::string("Campaign \"A\"\n")}, {"firstTry", true}, {"coins", -3}}},
  };
  EXPECT_EQ(analytics.Events(), expected);
  EXPECT_EQ(HeadlessAnalyticsProvider::ReadEvents(files), expected);
  // Keys are written in alphabetical order, not in the order recorded: coins comes first though it
  // was given last. The float appears as 0.1 rather than as its longer double expansion, and still
  // reads back equal to 0.1f.
  EXPECT_EQ(files.ReadLines(HeadlessAnalyticsProvider::kFileName),
            (std::vector<std::string>{
                R"({"event":"game_start","params":{}})",
                R"({"event":"level_complete","params":{"coins":-3,"firstTry":true,"level":12,"mode":"Campaign \"A\"\n","time":0.1}})",
            }));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HeadlessAnalyticsProviderTest, EachRunStartsItsOwnFile) {
  // This provider is a temporary, gone at the end of the statement, so two providers never share
  // the file here.
  HeadlessAnalyticsProvider(files).RecordEvent("earlier_run");
  HeadlessAnalyticsProvider analytics(files);
  // Read before anything is recorded, which shows that creating the second provider is enough to
  // drop the earlier run's events.
  EXPECT_EQ(HeadlessAnalyticsProvider::ReadEvents(files), std::vector<AnalyticsEvent>{});
  analytics.RecordEvent("this_run");
  EXPECT_EQ(HeadlessAnalyticsProvider::ReadEvents(files), (std::vector<AnalyticsEvent>{{"this_run", {}}}));
}

TEST_F(HeadlessAnalyticsProviderTest, ReadingSkipsWhatIsNotAnEventAndKeepsTheRest) {
  ASSERT_TRUE(files.WriteText(HeadlessAnalyticsProvider::kFileName,
                              "{\"event\":\"a\",\"params\":{\"n\":1,\"bad\":[1],\"big\":4294967296}}\n"
                              "[\"not\",\"an\",\"event\"]\n"
                              "{\"params\":{}}\n"
                              "{\"event\":\"b\",\"params\":{}}\n"
                              "{\"event\":\"cut\",\"par"));

  // A bad parameter costs only itself, so event "a" keeps n, and a bad line does not stop the
  // reader from reaching "b".
  EXPECT_EQ(HeadlessAnalyticsProvider::ReadEvents(files),
            (std::vector<AnalyticsEvent>{{"a", {{"n", 1}}}, {"b", {}}}));
  const std::vector<std::string> expected = {
      "HeadlessAnalyticsProvider.ReadEvents(): skipped the parameter 'bad' on line 1 of 'analytics.jsonl': [1] is "
      "not an int, float, string or bool",
      "HeadlessAnalyticsProvider.ReadEvents(): skipped the parameter 'big' on line 1 of 'analytics.jsonl': "
      "4294967296 is not an int, float, string or bool",
      "HeadlessAnalyticsProvider.ReadEvents(): skipped line 2 of 'analytics.jsonl': it is not a JSON object",
      "HeadlessAnalyticsProvider.ReadEvents(): skipped line 3 of 'analytics.jsonl': it has no event name",
      "HeadlessAnalyticsProvider.ReadEvents(): skipped line 5 of 'analytics.jsonl': it is not valid JSON",
  };
  // Must hold before the loop, which indexes the log by the positions in expected.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[i].text, expected[i]);
  }
}

TEST_F(HeadlessAnalyticsProviderTest, SettingsAreKeptForInspection) {
  HeadlessAnalyticsProvider analytics(files);
  analytics.Initialise();
  analytics.SetGamePhase("campaign");
  analytics.SetUserTrackingLimited(true);
  analytics.SetPerformanceReporting(true);
  EXPECT_TRUE(analytics.Initialised());
  EXPECT_EQ(analytics.GamePhase(), "campaign");
  EXPECT_TRUE(analytics.UserTrackingLimited());
  EXPECT_TRUE(analytics.PerformanceReporting());
}

}  // namespace
