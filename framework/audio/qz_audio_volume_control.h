#pragma once

#include <string>

#include "engine/core/ref.h"
#include "framework/audio/volume_settings.h"

namespace game {

class QzAmbientSoundController;
class QzMusicController;

// The player's audio settings: master volume, music volume, the music switch and the all-sound
// mute. Applies them to the audio listener and the music and ambient players, and keeps them in
// the preference store ("MUTE_MUSIC", "MUTE_ALL_SOUND", "VOLUME", "MusicVolume").
class QzAudioVolumeControl final : public VolumeSettings {
 public:
  // Scene data: when not empty, the controller is looked up (the text itself is not used).
  std::string musicSourceTag = "MusicController";
  engine::Ref<QzMusicController> musicSource;
  std::string ambientSourceTag = "AmbientConroller";
  engine::Ref<QzAmbientSoundController> ambientSource;

  // The newest volume settings created, or null.
  [[nodiscard]] static QzAudioVolumeControl* GetInstance();

  // "VOLUME" is written only when asked to save.
  void SetVolume(float newVolume, bool save);
  void SetMusicVolume(float musicVolume);

  void Awake() override;
  // Finds the controllers and applies the stored settings.
  void Start() override;

 protected:
  void SwitchMusic(bool mute) override;
  [[nodiscard]] bool StoresSettings() const override { return true; }
};

void RegisterQzAudioVolumeControlClass();

}  // namespace game
