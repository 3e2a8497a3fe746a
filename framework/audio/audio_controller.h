#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AmbientSoundController;
class AudioVolumeControl;
class MusicController;

// Ties the framework's audio set together for scenes built on the framework alone.
class AudioController final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<MusicController> musicSource;
  engine::Ref<AmbientSoundController> ambientSource;
  engine::Ref<AudioVolumeControl> volumeControl;

  // The newest controller created, or null.
  [[nodiscard]] static AudioController* GetInstance();
  [[nodiscard]] static bool InstanceExists() { return GetInstance() != nullptr; }

  void Awake() override;
};

void RegisterAudioControllerClass();

}  // namespace game
