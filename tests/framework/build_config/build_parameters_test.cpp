/*
 * Checks how a build's platform, content, quality and debug settings are published, cached and
 * compared. A BuildParameters component puts its settings into static values when its world build
 * ends, and the four reader classes each cache their value at the first read after that.
 * Restriction records are then compared with one another and with the build in force. The values
 * are static, so the tests rely on a new world putting them back to their defaults.
 */
#include "framework/build_config/build_parameters.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/build_config/contents.h"
#include "framework/build_config/debug_configs.h"
#include "framework/build_config/platforms.h"
#include "framework/build_config/qualities.h"
#include "framework/build_config/restrictions.h"
#include "framework/game_types.h"

namespace {

using namespace game;

struct BuildParametersTest : testing::Test {
  BuildParametersTest() { RegisterGameTypes(); }

  // The settings are written while the build is still open, so they are in place when EndBuild()
  // brings the component to life. A second call adds another component to the same world.
  BuildParameters* Make(Platform p, Content c, Quality q, DebugConfig d) {
    world.BeginBuild();
    auto* parameters = world.CreateGameObject("Build")->AddComponent<BuildParameters>();
    parameters->platformSetting = p;
    parameters->contentSetting = c;
    parameters->qualitySetting = q;
    parameters->debugConfigSetting = d;
    world.EndBuild();
    return parameters;
  }

  engine::World world;
  engine::LogCapture log;
};

TEST_F(BuildParametersTest, TheFirstReadAfterTheParametersCachesTheValues) {
  Make(Platform::GooglePlay, Content::Full, Quality::Mobile, DebugConfig::Test);
  EXPECT_EQ(Platforms::platform(), Platform::GooglePlay);
  EXPECT_EQ(Contents::content(), Content::Full);
  EXPECT_EQ(Qualities::quality(), Quality::Mobile);
  EXPECT_EQ(DebugConfigs::debugConfig(), DebugConfig::Test);

  // The second component replaces the static values, but the four readers already hold theirs: the
  // platform is Steam in BuildParameters and still GooglePlay in Platforms.
  Make(Platform::Steam, Content::Demo, Quality::Deluxe, DebugConfig::Release);
  EXPECT_EQ(BuildParameters::platform, Platform::Steam) << "a later component overwrites the values in force";
  EXPECT_EQ(Platforms::platform(), Platform::GooglePlay);
  EXPECT_EQ(Contents::content(), Content::Full);
  EXPECT_EQ(Qualities::quality(), Quality::Mobile);
  EXPECT_EQ(DebugConfigs::debugConfig(), DebugConfig::Test);
  EXPECT_TRUE(log.Lines().empty());
}

// Before any parameters exist, each reader logs one error and returns its default. That answer
// must not be cached, or the reads after Make() would still give iOS and Release.
TEST_F(BuildParametersTest, AnEarlyReadLogsAndAnswersTheDefaultWithoutCachingIt) {
  EXPECT_EQ(Platforms::platform(), Platform::iOS);
  EXPECT_EQ(Contents::content(), Content::Freemium);
  EXPECT_EQ(Qualities::quality(), Quality::Mobile);
  EXPECT_EQ(DebugConfigs::debugConfig(), DebugConfig::Release);
  // Stops the test here if lines are missing, since the checks below index the first four.
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text, "platformCalculated == false");
  EXPECT_EQ(log.Lines()[1].text, "contentCalculated == false");
  EXPECT_EQ(log.Lines()[2].text, "qualityCalculated == false");
  EXPECT_EQ(log.Lines()[3].text, "debugConfigCalculated == false");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);

  Make(Platform::Amazon, Content::Demo, Quality::Deluxe, DebugConfig::TestResetSave);
  EXPECT_EQ(Platforms::platform(), Platform::Amazon);
  EXPECT_EQ(DebugConfigs::debugConfig(), DebugConfig::TestResetSave);
}

TEST_F(BuildParametersTest, EachWorldStartsFromTheDefaults) {
  Make(Platform::Steam, Content::Demo, Quality::Deluxe, DebugConfig::Test);
  EXPECT_EQ(Platforms::platform(), Platform::Steam);
  // Constructing a world is enough to reset the statics, even while the fixture's own world is
  // still alive.
  engine::World next;
  EXPECT_FALSE(BuildParameters::staticsSet);
  EXPECT_FALSE(Platforms::platformCalculated);
  EXPECT_EQ(BuildParameters::platform, Platform::iOS);
}

struct RestrictedCase {
  const char* name;
  Restrictions a;
  Restrictions b;
  bool restricted;
};

std::ostream& operator<<(std::ostream& os, const RestrictedCase& c) { return os << c.name; }

// Fields left out of a record are All, and All agrees with any value when two records are
// compared. One pair of different specific values is enough to restrict, in whichever field it
// occurs.
const RestrictedCase kRestricted[] = {
    {"all against all", {}, {}, false},
    {"the same platform", {Platform::GooglePlay}, {Platform::GooglePlay, Content::Full}, false},
    {"another platform", {Platform::GooglePlay}, {Platform::iOS}, true},
    {"All on one side", {Platform::All, Content::Demo}, {Platform::Steam, Content::Demo}, false},
    {"the last field differs",
     {Platform::iOS, Content::Full, Quality::Mobile, DebugConfig::Release},
     {Platform::iOS, Content::Full, Quality::Mobile, DebugConfig::Test},
     true},
    {"the quality differs",
     {Platform::All, Content::All, Quality::Deluxe},
     {Platform::All, Content::All, Quality::Mobile},
     true},
};

struct RestrictedTest : testing::TestWithParam<RestrictedCase> {};

// The comparison is run both ways round because it has to be symmetric, and Available must be its
// exact opposite.
TEST_P(RestrictedTest, RecordsExcludeEachOtherOnlyOnTwoSpecificValues) {
  const RestrictedCase& c = GetParam();
  EXPECT_EQ(c.a.Restricted(c.b), c.restricted);
  EXPECT_EQ(c.b.Restricted(c.a), c.restricted);
  EXPECT_EQ(c.a.Available(c.b), !c.restricted);
}

// The case names contain spaces, so they cannot serve as test names; the cases are numbered and
// the name shows up through the stream operator.
INSTANTIATE_TEST_SUITE_P(Records, RestrictedTest, testing::ValuesIn(kRestricted));

// Compared with the build and not with another record, All is no wildcard: an empty record is
// restricted, and a record is available when all four fields equal the build's.
TEST_F(BuildParametersTest, AgainstTheBuildARecordsAllMatchesNoSpecificValue) {
  Make(Platform::iOS, Content::Full, Quality::Mobile, DebugConfig::Release);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_TRUE((Restrictions{}).Restricted());
  EXPECT_TRUE((Restrictions{Platform::iOS, Content::Full, Quality::Mobile, DebugConfig::Release}).Available());
  EXPECT_TRUE((Restrictions{Platform::iOS, Content::Full, Quality::Deluxe, DebugConfig::Release}).Restricted());
}

}  // namespace
