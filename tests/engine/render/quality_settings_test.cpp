/*
 * Checks that the static quality and render settings refuse bad values with a logged error, and
 * that a new world puts them back to their defaults. The settings belong to no object, so a test
 * creates its world first and then changes them.
 */
#include "engine/render/quality_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace {

using engine::LogLevel;
using engine::QualitySettings;
using engine::RenderSettings;

TEST(QualitySettingsTest, OutOfRangeValuesAreLoggedAndTheOldOnesKept) {
  engine::World world;
  EXPECT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  engine::LogCapture capture;
  // A good value comes before the bad one, so the kept level 1 differs from the default 5.
  // Anti-aliasing is tried the same way, with 4 and then 3.
  QualitySettings::SetQualityLevel(1);
  QualitySettings::SetQualityLevel(6);
  QualitySettings::SetAntiAliasing(4);
  QualitySettings::SetAntiAliasing(3);
  // No good value was set before this, so the default of 1 is what must survive.
  QualitySettings::SetVSyncCount(5);
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::antiAliasing(), 4);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "QualitySettings.SetQualityLevel(): level 6 is outside 0..5, kept level 1"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "QualitySettings.SetAntiAliasing(): 3 is not 0, 2, 4 or 8 samples, kept 4"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "QualitySettings.SetVSyncCount(): 5 is outside 0..4, kept 1"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "QualitySettings.SetNames(): no quality level is named, kept the old names"));

  QualitySettings::SetQualityLevel(4);
  QualitySettings::SetNames({"Low", "High"});
  // Two names leave the levels 0 and 1, so level 4 drops to the last of them.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "clamped into the new list";
}

TEST(QualitySettingsTest, EveryWorldStartsFromTheDefaults) {
  {
    // The inner block ends this world before the next begins, so the changed values could reach
    // the second one only through the static settings.
    engine::World world;
    QualitySettings::SetQualityLevel(0);
    QualitySettings::SetTargetFrameRate(60);
    QualitySettings::SetSleepTimeout(QualitySettings::kNeverSleep);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogEndDistance(80.0f);
    RenderSettings::SetAmbientLight(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  }
  engine::World world;
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  // -1 is the default frame rate, in place of the 60 set above.
  EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
  EXPECT_EQ(QualitySettings::sleepTimeout(), QualitySettings::kSystemSetting);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300.0f);
  EXPECT_EQ(RenderSettings::ambientLight(), (engine::Color{0.2f, 0.2f, 0.2f, 1.0f}));
}

}  // namespace
