#pragma once

#include <string>
#include <vector>

namespace engine {

// Quality levels and display timing. Headless, only kept; every World starts from the defaults.
// The application's target frame rate and the screen's sleep timeout live here too, as plain values.
class QualitySettings {
 public:
  // Sleep timeouts.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic" unless content names others.
  [[nodiscard]] static const std::vector<std::string>& names();
  // An empty list is logged and the names are kept; the level is clamped into the new list.
  static void SetNames(std::vector<std::string> names);
  // Starts at the highest level.
  [[nodiscard]] static int GetQualityLevel();
  // A level outside the names is logged and the level is kept.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  // 0, 2, 4 or 8 samples; another count is logged and the old one kept.
  [[nodiscard]] static int antiAliasing();
  static void SetAntiAliasing(int samples);
  // 0 to 4 vertical blanks per frame; another count is logged and the old one kept.
  [[nodiscard]] static int vSyncCount();
  static void SetVSyncCount(int count);
  // Frames per second the application asks for; -1 leaves it to the platform.
  [[nodiscard]] static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Seconds of no input before the screen dims, or kNeverSleep / kSystemSetting.
  [[nodiscard]] static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
};

}  // namespace engine
