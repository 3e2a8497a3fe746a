/*
 * Applies the player's volume and mute choices and writes them to the preference store. Start
 * finds the music and ambient controllers first, then applies the stored mutes and, at Deluxe
 * quality only, the stored volumes. That order matters because SwitchMusic and SetMusicVolume act
 * on the controllers found.
 */
#include "framework/audio/qz_audio_volume_control.h"

#include "engine/core/static_state.h"
#include "engine/storage/preference_store.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/music_switch.h"
#include "framework/audio/qz_ambient_sound_controller.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/audio/stored_volume.h"
#include "framework/build_config/qualities.h"
#include "framework/utilities/player_prefs_keys.h"

namespace game {
namespace {

engine::Ref<QzAudioVolumeControl> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

QzAudioVolumeControl* QzAudioVolumeControl::GetInstance() {
  QzAudioVolumeControl* settings = g_instance.Get();
  return settings && !settings->IsDestroyed() ? settings : nullptr;
}

void QzAudioVolumeControl::SetVolume(float newVolume, bool save) {
  ApplyVolume(newVolume);
  // Start passes false here, since a value just read from the store needs no writing back.
  if (save) StoreFloat(PlayerPrefsKeys::VOLUME, newVolume);
}

void QzAudioVolumeControl::SetMusicVolume(float musicVolume) {
  // Stored before the controller is looked at, so the choice is kept even when there is no music
  // controller to apply it to.
  StoreFloat(PlayerPrefsKeys::MUSIC_VOLUME, musicVolume);
  if (QzMusicController* music = musicSource.Get()) music->SetMusicVolume(musicVolume);
}

// Taken over without a check for a live predecessor, so the latest Awake decides which object
// GetInstance returns.
void QzAudioVolumeControl::Awake() { g_instance = engine::Ref<QzAudioVolumeControl>(this); }

void QzAudioVolumeControl::Start() {
  // A reference already set in the scene data wins, and an empty tag turns the search off.
  if (!musicSource && !musicSourceTag.empty()) {
    musicSource = AudioControllerSingleton::FindInHierarchy<QzMusicController>();
  }
  if (!ambientSource && !ambientSourceTag.empty()) {
    ambientSource = AudioControllerSingleton::FindInHierarchy<QzAmbientSoundController>();
  }
  const engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  // With no stored key the mute is left untouched. Only a stored 1 means muted; any other number
  // passes false.
  if (prefs.HasKey(PlayerPrefsKeys::MUTE_MUSIC)) MuteMusic(prefs.GetInt(PlayerPrefsKeys::MUTE_MUSIC) == 1);
  if (prefs.HasKey(PlayerPrefsKeys::MUTE_ALL_SOUND)) MuteAllSound(prefs.GetInt(PlayerPrefsKeys::MUTE_ALL_SOUND) == 1);
  // Other qualities start with master and music volume 1 whatever is stored.
  if (Qualities::quality() != Quality::Deluxe) return;
  float stored = 1.0f;
  // Both reads share one variable, but each setter runs only if its own read succeeded, so a
  // master volume left in it is not taken for the music volume.
  if (ReadStoredVolume("QzAudioVolumeControl.Start()", PlayerPrefsKeys::VOLUME, &stored)) SetVolume(stored, false);
  // SetMusicVolume has no save switch, so this also writes the value back under its key.
  if (ReadStoredVolume("QzAudioVolumeControl.Start()", PlayerPrefsKeys::MUSIC_VOLUME, &stored)) SetMusicVolume(stored);
}

// Either pointer may be null here, when no controller was set or found.
void QzAudioVolumeControl::SwitchMusic(bool mute) { ApplyMusicSwitch(musicSource.Get(), ambientSource.Get(), mute); }

void RegisterQzAudioVolumeControlClass() {
  auto builder = engine::ClassDB::Class<QzAudioVolumeControl, engine::Behaviour>("QzAudioVolumeControl");
  VolumeSettings::BindShared(builder);
  builder.Field("musicSourceTag", &QzAudioVolumeControl::musicSourceTag)
      .Field("musicSource", &QzAudioVolumeControl::musicSource)
      .Field("ambientSourceTag", &QzAudioVolumeControl::ambientSourceTag)
      .Field("ambientSource", &QzAudioVolumeControl::ambientSource)
      .Method("SetVolume", &QzAudioVolumeControl::SetVolume)
      .Method("SetMusicVolume", &QzAudioVolumeControl::SetMusicVolume);
}

}  // namespace game
