/*
 * Hands a theme's music and ambient loop to the players that the current AudioController refers
 * to. A random track becomes the music controller's default track, and the track it replaces
 * decides between a cut at the loop's end and an immediate fade.
 */
#include "framework/audio/audio_theme.h"

#include <algorithm>
#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/random.h"
#include "framework/audio/ambient_sound_controller.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/music_controller.h"

namespace game {
namespace {

// The list must not be empty, since the remainder is taken by its size; both callers check first.
// With 3 tracks, a draw of 10 gives index 1.
engine::AudioClip* PickTrack(const std::vector<engine::Ref<engine::AudioClip>>& tracks) {
  const int r = engine::Random::Range(0, std::numeric_limits<int>::max());
  return tracks[static_cast<std::size_t>(r) % tracks.size()].Get();
}

}  // namespace

void AudioTheme::ApplyNewTheme(AudioTheme* theme) {
  const AudioController* controller = AudioController::GetInstance();
  if (!theme || !controller) return;
  if (MusicController* music = controller->musicSource.Get(); music && !theme->musicThemes.empty()) {
    // Must be read before the next line overwrites defaultTrack, or the test would look at the new
    // track and not the outgoing one.
    const bool followsOn = theme->ContainsTrack(music->defaultTrack.Get());
    music->defaultTrack = PickTrack(theme->musicThemes);
    if (followsOn) {
      music->CutToDefaultTrackEndOfLoop();
    } else {
      music->FadeInNewTrack(music->defaultTrack.Get(), true);
    }
  }
  // Independent of the music part, so a theme without tracks still changes the ambient loop.
  if (AmbientSoundController* ambient = controller->ambientSource.Get()) {
    ambient->ChangeAmbientClip(theme->ambientSound.Get());
  }
}

void AudioTheme::SwitchMusic() {
  const AudioController* controller = AudioController::GetInstance();
  MusicController* music = controller ? controller->musicSource.Get() : nullptr;
  if (musicThemes.empty() || !music) return;
  music->defaultTrack = PickTrack(musicThemes);
  music->CutToDefaultTrackEndOfLoop();
}

bool AudioTheme::ContainsTrack(const engine::AudioClip* clip) const {
  // Without this, a null clip could match an empty entry in musicThemes.
  if (!clip) return false;
  return std::any_of(musicThemes.begin(), musicThemes.end(),
                     [clip](const engine::Ref<engine::AudioClip>& track) { return track == clip; });
}

void RegisterAudioThemeClass() {
  engine::ClassDB::Class<AudioTheme, engine::Behaviour>("AudioTheme")
      .Field("musicThemes", &AudioTheme::musicThemes)
      .Field("ambientSound", &AudioTheme::ambientSound)
      .Field("defaultMusicTheme", &AudioTheme::defaultMusicTheme)
      .Method("SwitchMusic", &AudioTheme::SwitchMusic)
      .Method("ContainsTrack", &AudioTheme::ContainsTrack);
}

}  // namespace game
