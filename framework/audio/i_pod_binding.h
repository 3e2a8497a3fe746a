#pragma once

namespace game {

// Whether the device's music player plays. No platform here reports it: always false.
class iPodBinding {
 public:
  iPodBinding() = delete;
  [[nodiscard]] static bool GetiPodMusicPlaying() { return false; }
};

}  // namespace game
