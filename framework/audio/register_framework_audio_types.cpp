/*
 * Enters the audio classes and enums in the class table by calling one registration function per
 * type, grouped by use. The work is done once per run of the program, however often the function
 * is called. A new audio class needs its header included above and its call added to the list
 * here.
 */
#include "framework/audio/register_framework_audio_types.h"

#include "framework/audio/ambient_sound_controller.h"
#include "framework/audio/animation_player.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/audio_theme.h"
#include "framework/audio/audio_volume_control.h"
#include "framework/audio/change_pitch_with_time_scale.h"
#include "framework/audio/footsteps.h"
#include "framework/audio/i_pod_state_manager.h"
#include "framework/audio/impact_sound.h"
#include "framework/audio/music_controller.h"
#include "framework/audio/music_cue.h"
#include "framework/audio/music_fade_state.h"
#include "framework/audio/paused_sound_listener.h"
#include "framework/audio/play_animations_randomly.h"
#include "framework/audio/play_random_animation.h"
#include "framework/audio/play_single_random_sound.h"
#include "framework/audio/play_sound.h"
#include "framework/audio/play_sound_on_enter.h"
#include "framework/audio/play_sound_when_visible.h"
#include "framework/audio/play_sounds_randomly.h"
#include "framework/audio/qz_ambient_sound_controller.h"
#include "framework/audio/qz_audio_volume_control.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/audio/qz_random_pitch.h"
#include "framework/audio/random_clip.h"
#include "framework/audio/random_pitch.h"
#include "framework/audio/sound_trigger.h"
#include "framework/audio/volume_from_collision.h"
#include "framework/audio/volume_from_speed.h"

namespace game {

void RegisterFrameworkAudioTypes() {
  // A plain flag without a lock, so the first calls must not overlap on different threads.
  static bool done = false;
  if (done) return;
  // Set before the calls rather than after them, so a registration function that led back here
  // would return at once.
  done = true;
  // The fade state enums go in ahead of the music and ambient controllers, whose player templates
  // take a fade state type. The play type of SoundTrigger is not part of this step:
  // RegisterSoundTriggerClass enters it itself.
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
  // Sound triggers and modifiers.
  RegisterSoundTriggerClass();
  // RandomClip and RandomPitch are registered directly under engine::Behaviour and each bind the
  // trigger field themselves, so their common base SoundModifier has no call in this list.
  RegisterRandomClipClass();
  RegisterRandomPitchClass();
  RegisterVolumeFromCollisionClass();
  RegisterVolumeFromSpeedClass();
  RegisterPausedSoundListenerClass();
  RegisterChangePitchWithTimeScaleClass();
  RegisterImpactSoundClass();
  RegisterFootstepsClass();
  // Scene sound and animation players.
  RegisterPlaySoundsRandomlyClass();
  // RandomPlayer has no call here either: its fields reach the table through BindShared, as part
  // of the class that derives from it.
  RegisterPlayAnimationsRandomlyClass();
  RegisterPlaySoundWhenVisibleClass();
  RegisterPlayRandomAnimationClass();
  RegisterPlaySingleRandomSoundClass();
  RegisterPlaySoundClass();
  RegisterPlaySoundOnEnterClass();
  RegisterAnimationPlayerClass();
}

}  // namespace game
