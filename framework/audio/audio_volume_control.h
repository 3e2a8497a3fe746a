#pragma once

#include "engine/core/ref.h"
#include "framework/audio/volume_settings.h"

namespace game {

class AudioController;

// The framework's audio settings: the game's without music volume or quality levels, reaching the
// players through the AudioController, and stored only when saveInPlayerPrefs is set.
class AudioVolumeControl final : public VolumeSettings {
 public:
  // Scene data.
  bool saveInPlayerPrefs = false;

  // Taken in the first frame.
  engine::Ref<AudioController> audioController;

  // The newest volume settings created, or null.
  [[nodiscard]] static AudioVolumeControl* GetInstance();

  void SetVolume(float newVolume);

  void Awake() override;
  void Start() override;

 protected:
  void SwitchMusic(bool mute) override;
  [[nodiscard]] bool StoresSettings() const override { return saveInPlayerPrefs; }
};

void RegisterAudioVolumeControlClass();

}  // namespace game
