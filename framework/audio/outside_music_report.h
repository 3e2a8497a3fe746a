#pragma once

namespace engine {
class World;
}

namespace game {

// The platform side of outside music: what a host calls when the device's own music player starts
// or stops. It sends "OniPodPlaybackStatePlaying" or "OniPodPlaybackStateStopped" to the live object
// named "iPodStateManager"; false when there is none.
class OutsideMusicReport {
 public:
  OutsideMusicReport() = delete;
  static bool Send(engine::World& world, bool playing);
};

}  // namespace game
