#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A music and ambience theme for the framework's audio set: one of its tracks becomes the default
// track, and its ambient loop replaces the current one.
class AudioTheme final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::AudioClip>> musicThemes;
  engine::Ref<engine::AudioClip> ambientSound;
  bool defaultMusicTheme = false;

  // A track of the theme follows at the end of the current one when that belongs to the theme
  // too; otherwise the music fades over at once. Nothing for no theme or no AudioController.
  static void ApplyNewTheme(AudioTheme* theme);
  // Another random track of the theme follows at the end of the current one.
  void SwitchMusic();
  [[nodiscard]] bool ContainsTrack(const engine::AudioClip* clip) const;
};

void RegisterAudioThemeClass();

}  // namespace game
