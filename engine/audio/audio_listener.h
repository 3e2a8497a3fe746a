#pragma once

#include "engine/core/component.h"

namespace engine {

// The ear of the scene, usually on the main camera. Its volume and pause are global (reset to 1
// and not paused whenever a World is created): every source's volume is scaled by the listener's
// unless it ignores it, and no source advances while the listener is paused unless it ignores
// the pause.
class AudioListener final : public Behaviour {
 public:
  [[nodiscard]] static float volume();
  // Clamped to 0..1; a value that is not a number is logged and the old volume kept.
  static void SetVolume(float volume);
  [[nodiscard]] static bool pause();
  static void SetPause(bool paused);

  static void RegisterReflection();
};

}  // namespace engine
