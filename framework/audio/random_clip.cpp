/*
 * Bind hands the trigger a handler, and each run of it puts a randomly drawn clip on the trigger's
 * source.
 */
#include "framework/audio/random_clip.h"

#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/random.h"
#include "framework/audio/sound_trigger.h"

namespace game {

void RandomClip::ModifySoundSource(SoundTrigger& target) {
  engine::AudioSource* source = target.source.Get();
  // An empty list has to stop here, because the remainder below would divide by zero.
  if (!source || audioClips.empty()) return;
  const int r = engine::Random::Range(0, std::numeric_limits<int>::max());
  // The remainder folds the large draw into the list: with 3 clips, a draw of 7 gives index 1.
  source->clip = audioClips[static_cast<std::size_t>(r) % audioClips.size()];
}

void RandomClip::Bind(SoundTrigger& target) {
  target.AddModifySound(this, [this](SoundTrigger& t) { ModifySoundSource(t); });
}

void RegisterRandomClipClass() {
  engine::ClassDB::Class<RandomClip, engine::Behaviour>("RandomClip")
      .Field("trigger", &RandomClip::trigger)
      .Field("audioClips", &RandomClip::audioClips);
}

}  // namespace game
