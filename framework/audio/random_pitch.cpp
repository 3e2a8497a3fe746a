/*
 * Bind hands the trigger a handler, and each run of it draws a fresh pitch from pitchRange.
 */
#include "framework/audio/random_pitch.h"

#include "engine/core/class_db.h"
#include "framework/audio/sound_trigger.h"

namespace game {

void RandomPitch::ModifySoundSource(SoundTrigger& target) {
  if (engine::AudioSource* source = target.source.Get()) source->pitch = pitchRange.RandomRange();
}

void RandomPitch::Bind(SoundTrigger& target) {
  // The handler captures this, so the owner goes along with it: the trigger skips handlers whose
  // owner is gone, and RemoveModifiers finds them by owner.
  target.AddModifySound(this, [this](SoundTrigger& t) { ModifySoundSource(t); });
}

void RegisterRandomPitchClass() {
  engine::ClassDB::Class<RandomPitch, engine::Behaviour>("RandomPitch")
      .Field("trigger", &RandomPitch::trigger)
      .Field("pitchRange", &RandomPitch::pitchRange);
}

}  // namespace game
