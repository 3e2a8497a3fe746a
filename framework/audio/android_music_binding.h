#pragma once

namespace game {

// Whether the device's music player plays. No platform here reports it: always false.
class AndroidMusicBinding {
 public:
  AndroidMusicBinding() = delete;
  [[nodiscard]] static bool IsMusicPlaying() { return false; }
};

}  // namespace game
