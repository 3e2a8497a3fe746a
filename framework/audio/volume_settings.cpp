/*
 * Applies the master volume and mute switches and stores them, while derived classes switch the
 * music and decide whether anything is stored.
 */
#include "framework/audio/volume_settings.h"

#include "engine/audio/audio_listener.h"
#include "engine/storage/preference_store.h"
#include "framework/utilities/player_prefs_keys.h"

namespace game {

void VolumeSettings::MuteAllSound(bool mute) {
  muteAllSound = mute;
  // Muting leaves `volume` as it is, so unmuting can bring it back.
  engine::AudioListener::SetVolume(mute ? 0.0f : volume);
  StoreInt(PlayerPrefsKeys::MUTE_ALL_SOUND, mute ? 1 : 0);
}

void VolumeSettings::MuteMusic(bool mute) {
  // Runs before the field changes, so an override reading muteMusic still sees the previous state.
  SwitchMusic(mute);
  muteMusic = mute;
  StoreInt(PlayerPrefsKeys::MUTE_MUSIC, mute ? 1 : 0);
}

void VolumeSettings::ApplyVolume(float newVolume) {
  volume = newVolume;
  // While muted, the new volume is only remembered; MuteAllSound(false) applies it.
  if (!muteAllSound) engine::AudioListener::SetVolume(newVolume);
}

void VolumeSettings::StoreInt(std::string_view key, std::int32_t value) const {
  // Written without a flush: the host saves the store at orderly shutdown.
  if (StoresSettings()) engine::PreferenceStore::Instance().SetInt(key, value);
}

void VolumeSettings::StoreFloat(std::string_view key, float value) const {
  if (StoresSettings()) engine::PreferenceStore::Instance().SetFloat(key, value);
}

}  // namespace game
