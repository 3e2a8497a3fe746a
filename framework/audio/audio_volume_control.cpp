/*
 * Restores the saved sound settings at scene start and passes music switches on to the players.
 * Awake publishes the component as the shared instance; Start finds the AudioController, takes the
 * music out of the listener's volume and then replays the stored mutes and volume. The controller
 * has to be found first, because SwitchMusic reaches both players through it and does nothing
 * while the reference is empty.
 */
#include "framework/audio/audio_volume_control.h"

#include "engine/audio/audio_source.h"
#include "engine/core/static_state.h"
#include "engine/storage/preference_store.h"
#include "framework/audio/ambient_sound_controller.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/music_controller.h"
#include "framework/audio/music_switch.h"
#include "framework/audio/stored_volume.h"
#include "framework/utilities/player_prefs_keys.h"

namespace game {
namespace {

engine::Ref<AudioVolumeControl> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

AudioVolumeControl* AudioVolumeControl::GetInstance() {
  AudioVolumeControl* settings = g_instance.Get();
  // A component already marked destroyed counts as gone, so callers need only test for null.
  return settings && !settings->IsDestroyed() ? settings : nullptr;
}

void AudioVolumeControl::SetVolume(float newVolume) {
  ApplyVolume(newVolume);
  StoreFloat(PlayerPrefsKeys::VOLUME, newVolume);
}

// A later component replaces an earlier one here; there is no check for an existing instance.
void AudioVolumeControl::Awake() { g_instance = engine::Ref<AudioVolumeControl>(this); }

void AudioVolumeControl::Start() {
  audioController = AudioController::GetInstance();
  if (const AudioController* controller = audioController.Get()) {
    if (const MusicController* music = controller->musicSource.Get()) {
      if (engine::AudioSource* source = music->musicSource.Get()) source->ignoreListenerVolume = true;
    }
  }
  if (!saveInPlayerPrefs) return;
  const engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  // Only a stored 1 mutes; with another value the current state stays untouched.
  if (prefs.GetInt(PlayerPrefsKeys::MUTE_MUSIC) == 1) MuteMusic(true);
  if (prefs.GetInt(PlayerPrefsKeys::MUTE_ALL_SOUND) == 1) MuteAllSound(true);
  float stored = 1.0f;
  if (ReadStoredVolume("AudioVolumeControl.Start()", PlayerPrefsKeys::VOLUME, &stored)) SetVolume(stored);
}

void AudioVolumeControl::SwitchMusic(bool mute) {
  if (const AudioController* controller = audioController.Get()) {
    ApplyMusicSwitch(controller->musicSource.Get(), controller->ambientSource.Get(), mute);
  }
}

void RegisterAudioVolumeControlClass() {
  auto builder = engine::ClassDB::Class<AudioVolumeControl, engine::Behaviour>("AudioVolumeControl");
  VolumeSettings::BindShared(builder);
  builder.Field("saveInPlayerPrefs", &AudioVolumeControl::saveInPlayerPrefs)
      .Method("SetVolume", &AudioVolumeControl::SetVolume);
}

}  // namespace game
