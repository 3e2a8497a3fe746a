#include "framework/audio/register_framework_audio_types.h"

#include "framework/audio/ambient_sound_controller.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/audio_theme.h"
#include "framework/audio/audio_volume_control.h"
#include "framework/audio/i_pod_state_manager.h"
#include "framework/audio/music_controller.h"
#include "framework/audio/music_cue.h"
#include "framework/audio/music_fade_state.h"
#include "framework/audio/qz_ambient_sound_controller.h"
#include "framework/audio/qz_audio_volume_control.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/audio/qz_random_pitch.h"

namespace game {

void RegisterFrameworkAudioTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAudioFadeStateEnums();
  // Music, ambience and volume settings.
  RegisterAudioControllerSingletonClass();
  RegisteriPodStateManagerClass();
  RegisterQzMusicControllerClass();
  RegisterMusicCueClass();
  RegisterQzAmbientSoundControllerClass();
  RegisterQzAudioVolumeControlClass();
  RegisterQzRandomPitchClass();
  // The framework's generic audio set.
  RegisterAudioControllerClass();
  RegisterMusicControllerClass();
  RegisterAmbientSoundControllerClass();
  RegisterAudioVolumeControlClass();
  RegisterAudioThemeClass();
}

}  // namespace game
