/*
 * Keeps one process-wide volume and pause flag behind static accessors, and puts both back to
 * their defaults through a reset hook.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {
namespace {

struct State {
  float volume = 1.0f;
  bool paused = false;
};

// Built on first use, so it does not depend on the initialisation order of other source files.
State& S() {
  static State state;
  return state;
}

const ResetOnWorld kReset([] { S() = State{}; });

}  // namespace

float AudioListener::volume() { return S().volume; }

void AudioListener::SetVolume(float volume) {
  // Tested first because clamp would pass a NaN through.
  if (!std::isfinite(volume)) {
    Log::Error("AudioListener.SetVolume(): {} is no volume; it stays {}", volume, S().volume);
    return;
  }
  S().volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::pause() { return S().paused; }

void AudioListener::SetPause(bool paused) { S().paused = paused; }

void AudioListener::RegisterReflection() { ClassDB::Class<AudioListener, Behaviour>("AudioListener"); }

}  // namespace engine
