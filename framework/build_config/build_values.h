#pragma once

#include <cstdint>

namespace game {

// The four values that say which build variant runs. All means "any" wherever it stands in a
// restriction.
enum class Platform : std::int32_t {
  All = 0,
  iOS = 1,
  GooglePlay = 2,
  MacAppStore = 3,
  Standalone = 4,
  Steam = 5,
  Amazon = 6,
  WinMetro = 7,
  WP8 = 8,
  AndroidSkyMobi = 9,
};

enum class Content : std::int32_t { All = 0, Full = 1, TestContent = 2, Demo = 3, Freemium = 4, GreenLightBundle = 5 };

enum class Quality : std::int32_t { All = 0, Mobile = 1, Deluxe = 2 };

enum class DebugConfig : std::int32_t { All = 0, Release = 1, Test = 2, TestResetSave = 3 };

void RegisterBuildValueEnums();

}  // namespace game
