/*
 * Publishes the most recently awakened controller, through which other code reaches the music and
 * ambient players and the volume control.
 */
#include "framework/audio/audio_controller.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "framework/audio/ambient_sound_controller.h"
#include "framework/audio/audio_volume_control.h"
#include "framework/audio/music_controller.h"

namespace game {
namespace {

engine::Ref<AudioController> g_singletonInstance;
engine::ResetOnWorld reset([] { g_singletonInstance.Reset(); });

}  // namespace

AudioController* AudioController::GetInstance() {
  AudioController* controller = g_singletonInstance.Get();
  return controller && !controller->IsDestroyed() ? controller : nullptr;
}

// Replaces any earlier controller without a check. If the newest is destroyed, GetInstance returns
// null even while an older one lives.
void AudioController::Awake() { g_singletonInstance = engine::Ref<AudioController>(this); }

void RegisterAudioControllerClass() {
  engine::ClassDB::Class<AudioController, engine::Behaviour>("AudioController")
      .Field("musicSource", &AudioController::musicSource)
      .Field("ambientSource", &AudioController::ambientSource)
      .Field("volumeControl", &AudioController::volumeControl);
}

}  // namespace game
