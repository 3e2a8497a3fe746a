#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

// What the game's volume settings (QzAudioVolumeControl) and the framework's (AudioVolumeControl)
// share: the master volume and the two mute switches, applied to the audio listener and to the
// music and ambient players, and kept in the preference store when the settings store at all.
class VolumeSettings : public engine::Behaviour {
 public:
  bool muteAllSound = false;
  bool muteMusic = false;
  // The master volume: the audio listener's volume unless all sound is muted.
  float volume = 1.0f;

  void MuteAllSound(bool mute);
  // Switching the music off lets the ambient loop sound; "MUTE_MUSIC" is written in every case.
  void MuteMusic(bool mute);
  void ToggleMusicMute() { MuteMusic(!muteMusic); }
  void ToggleAllSoundMute() { MuteAllSound(!muteAllSound); }
  [[nodiscard]] float GetVolume() const { return volume; }
  [[nodiscard]] bool GetMuteAllSound() const { return muteAllSound; }
  [[nodiscard]] bool GetMuteMusic() const { return muteMusic; }

  template <typename Derived>
  static void BindShared(engine::ClassBuilder<Derived>& builder) {
    builder.Method("MuteAllSound", &VolumeSettings::MuteAllSound)
        .Method("MuteMusic", &VolumeSettings::MuteMusic)
        .Method("ToggleMusicMute", &VolumeSettings::ToggleMusicMute)
        .Method("ToggleAllSoundMute", &VolumeSettings::ToggleAllSoundMute)
        .Method("GetVolume", &VolumeSettings::GetVolume)
        .Method("GetMuteAllSound", &VolumeSettings::GetMuteAllSound)
        .Method("GetMuteMusic", &VolumeSettings::GetMuteMusic);
  }

 protected:
  // Switches the music and ambient players, those that can be reached.
  virtual void SwitchMusic(bool mute) = 0;
  [[nodiscard]] virtual bool StoresSettings() const = 0;
  // Sets the master volume; the listener follows unless all sound is muted.
  void ApplyVolume(float newVolume);
  void StoreInt(std::string_view key, std::int32_t value) const;
  void StoreFloat(std::string_view key, float value) const;
};

}  // namespace game
