/*
 * Forwards to the static reflection hooks of the clip, the source and the listener, in that order.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioTypes() {
  AudioClip::RegisterReflection();
  AudioSource::RegisterReflection();
  AudioListener::RegisterReflection();
}

}  // namespace engine
