/*
 * Checks how screen sizes are sorted into named aspect ratios, and that the scene tables keep
 * their order. Sizes go through a parameterised table, while the current screen, the nearest-ratio
 * search and the scene lists are tested directly.
 */
#include "framework/build_config/aspect_ratios.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "framework/build_config/scene_definitions.h"

namespace {

using game::AspectRatio;
using game::AspectRatios;

struct ScreenCase {
  int width;
  int height;
  AspectRatio expected;
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& c) { return os << c.width << "x" << c.height; }

// Two exact sizes have entries of their own; other sizes go to the nearest ratio of width to
// height. 1400 x 1000 is 1.4, which is 0.067 from 4:3 and 0.1 from 3:2. Portrait sizes are not
// turned round: 600 / 1024 = 0.59 lies below the whole list, so the smallest ratio, 5:4, wins. A
// height of 0 gives AspectOthers.
constexpr ScreenCase kScreens[] = {
    {1280, 720, AspectRatio::Aspect16by9},
    {2048, 1536, AspectRatio::Aspect4by3},
    {960, 640, AspectRatio::Aspect3by2},
    {1280, 1024, AspectRatio::Aspect5by4},
    {1280, 800, AspectRatio::Aspect16by10},
    {1400, 1000, AspectRatio::Aspect4by3},  // 1.4, by the nearest search
    {2560, 1080, AspectRatio::Aspect16by9},
    {600, 1024, AspectRatio::Aspect5by4},  // portrait
    {800, 480, AspectRatio::AspectCustom800x480},
    {1024, 600, AspectRatio::AspectCustom1024x600},
    {480, 800, AspectRatio::Aspect5by4},
    {1600, 960, AspectRatio::Aspect16by10},  // 800 x 480's ratio at another size
    {100, 0, AspectRatio::AspectOthers},
};

struct AspectRatioTest : testing::TestWithParam<ScreenCase> {};

TEST_P(AspectRatioTest, ScreensAreSortedByTheirRatio) {
  const ScreenCase& c = GetParam();
  EXPECT_EQ(AspectRatios::GetAspectRatio(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, AspectRatioTest, testing::ValuesIn(kScreens));

TEST(AspectRatiosTest, TheCurrentScreenIsRead) {
  engine::World world;
  engine::Screen::SetResolution(2048, 1536, true);
  EXPECT_EQ(AspectRatios::GetAspectRatio(), AspectRatio::Aspect4by3);
}

TEST(AspectRatiosTest, TheNearestSearchRejectsNonNumbers) {
  // A finite value has no upper limit: 9.0 still lands on the widest ratio.
  EXPECT_EQ(AspectRatios::FindNearestAspectRatio(9.0f), AspectRatio::Aspect16by9);
  EXPECT_EQ(AspectRatios::FindNearestAspectRatio(NAN), AspectRatio::AspectOthers);
  EXPECT_EQ(AspectRatios::FindNearestAspectRatio(INFINITY), AspectRatio::AspectOthers);
}

// Each world takes 16 entries, briefing first: Tropical fills 2 to 17, City starts at 18 and
// Desert at 34. An entry inserted early shifts all the later indices.
TEST(SceneDefinitionsTest, TheTablesFollowTheBuildIndices) {
  const auto& full = game::SceneDefinitions::fullScenes;
  EXPECT_EQ(full[0], "Levels/SplashScreens");
  EXPECT_EQ(full[1], "Levels/StartScreen");
  EXPECT_EQ(full[2], "Levels/Tropical/Level00_TropicalBriefing");
  EXPECT_EQ(full[17], "Levels/Tropical/Level15_ForestTank");
  EXPECT_EQ(full[18], "Levels/City/Level00_CityBriefing");
  EXPECT_EQ(full[34], "Levels/Desert/Level00_DesertBriefing");
  EXPECT_EQ(full[49], "Levels/Desert/Level15_FinalBoss");
  EXPECT_EQ(full[52], "Levels/Timebomb/TimebombDesert");
  EXPECT_EQ(game::SceneDefinitions::testScenes[6], "Levels/Desert/Level11_TheMummy");
}

}  // namespace
