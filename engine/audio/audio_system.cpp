/*
 * Keeps a duplicate-free list of sources and advances them all by the same unscaled delta and the
 * same reading of the listener's pause, both taken before the loop.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(const AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::BeginFrame() {
  const double real = world().clock().unscaledDeltaTime;
  const bool listenerPaused = AudioListener::pause();
  for (AudioSource* s : sources_) s->Advance(real, listenerPaused);
}

}  // namespace engine
