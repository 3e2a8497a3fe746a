/*
 * Checks the screen's size and density, which are static and so shared by the whole process.
 * Constructing a World puts them back to the defaults, and each test relies on that for its
 * starting values.
 */
#include "engine/render/screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::LogCapture;
using engine::Screen;

TEST(ScreenTest, ResolutionChangesWhileRunningAndANewWorldStartsFromTheDefaults) {
  {
    engine::World world;
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
    Screen::SetResolution(960, 640, false);
    Screen::SetDpi(326.0f);
    world.Step(0.02f);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FLOAT_EQ(Screen::dpi(), 326.0f);
  }
  // The first world is gone by now, but its 960 x 640 and 326 would remain in the static state if
  // the new world did not reset them.
  engine::World fresh;
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi);
}

TEST(ScreenTest, NoSizeAndNoDensityAreLoggedAndTheOldValuesKept) {
  engine::World world;
  LogCapture log;
  Screen::SetResolution(0, 640, true);
  Screen::SetDpi(0.0f);
  // NaN compares false with everything, so a plain "less than or equal to 0" check would let it
  // through.
  Screen::SetDpi(std::nanf(""));
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi) << "never 0: the swipe test divides by it";
  // Stops the test here if a line is missing, before the indexing below.
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].text, "Screen.SetResolution(): 0 x 640 is no screen size; the resolution stays 1280 x 720");
  EXPECT_EQ(log.Lines()[1].text, "Screen.SetDpi(): 0 is no screen density; it stays 160");
  EXPECT_EQ(log.Lines()[2].text, "Screen.SetDpi(): nan is no screen density; it stays 160");
}

}  // namespace
