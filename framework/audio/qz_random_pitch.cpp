/*
 * Draws the pitch in Awake and leaves playing to Start, so that a sound started there begins with
 * its drawn pitch.
 */
#include "framework/audio/qz_random_pitch.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void QzRandomPitch::Awake() {
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
    // Replaces whatever pitch the source had. Equal limits give a fixed pitch: the defaults of 1
    // and 1 always give 1.
    source->pitch = engine::Random::Range(minPitch, maxPitch);
  }
}

void QzRandomPitch::Start() {
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>(); source && playOnStart) source->Play();
}

void RegisterQzRandomPitchClass() {
  engine::ClassDB::Class<QzRandomPitch, engine::Behaviour>("QzRandomPitch")
      .Field("minPitch", &QzRandomPitch::minPitch)
      .Field("maxPitch", &QzRandomPitch::maxPitch)
      .Field("playOnStart", &QzRandomPitch::playOnStart);
}

}  // namespace game
