/*
 * Keeps the quality level names, the current level and the display timing values in one
 * process-wide record, which the static accessors read and write through Current(). The setters
 * for names, level, samples and vertical blanks check their input first and leave the record
 * untouched when they refuse it. The frame rate and sleep timeout are stored as given. Together
 * the checks keep the name list non-empty and the level a valid index into it.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {
namespace {

struct Settings {
  std::vector<std::string> names{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  int level = 5;
  int antiAliasing = 0;
  int vSyncCount = 1;
  int targetFrameRate = -1;
  int sleepTimeout = QualitySettings::kSystemSetting;
};

// The record is built on first use and the reset hook right after it. A reset assigns into the
// same object, so references to the record stay bound but see the defaults again.
Settings& Current() {
  static Settings settings;
  static ResetOnWorld reset([] { settings = Settings{}; });
  return settings;
}

int LastLevel() { return static_cast<int>(Current().names.size()) - 1; }

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return Current().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) {
    Log::Error("QualitySettings.SetNames(): no quality level is named, kept the old names");
    return;
  }
  Current().names = std::move(names);
  // Has to follow the move above, since LastLevel() counts the new names. With level 5 and three
  // new names the level drops to 2; a longer list leaves it at 5.
  Current().level = std::min(Current().level, LastLevel());
}

int QualitySettings::GetQualityLevel() { return Current().level; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  if (index < 0 || index > LastLevel()) {
    Log::Error("QualitySettings.SetQualityLevel(): level {} is outside 0..{}, kept level {}", index, LastLevel(),
               Current().level);
    return;
  }
  Current().level = index;
}

int QualitySettings::antiAliasing() { return Current().antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
  if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
    Log::Error("QualitySettings.SetAntiAliasing(): {} is not 0, 2, 4 or 8 samples, kept {}", samples,
               Current().antiAliasing);
    return;
  }
  Current().antiAliasing = samples;
}

int QualitySettings::vSyncCount() { return Current().vSyncCount; }

void QualitySettings::SetVSyncCount(int count) {
  if (count < 0 || count > 4) {
    Log::Error("QualitySettings.SetVSyncCount(): {} is outside 0..4, kept {}", count, Current().vSyncCount);
    return;
  }
  Current().vSyncCount = count;
}

int QualitySettings::targetFrameRate() { return Current().targetFrameRate; }
void QualitySettings::SetTargetFrameRate(int framesPerSecond) { Current().targetFrameRate = framesPerSecond; }
int QualitySettings::sleepTimeout() { return Current().sleepTimeout; }
void QualitySettings::SetSleepTimeout(int seconds) { Current().sleepTimeout = seconds; }

}  // namespace engine
