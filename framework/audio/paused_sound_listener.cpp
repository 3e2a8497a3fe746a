/*
 * Does all its work in Awake: marks the audio source, then switches itself off.
 */
#include "framework/audio/paused_sound_listener.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"

namespace game {

void PausedSoundListener::Awake() {
  // The flag stays on the source after this component is disabled.
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->ignoreListenerPause = true;
  SetEnabled(false);
}

void RegisterPausedSoundListenerClass() {
  engine::ClassDB::Class<PausedSoundListener, engine::Behaviour>("PausedSoundListener");
}

}  // namespace game
