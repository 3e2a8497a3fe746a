/*
 * Plays one random clip each time the base class finds a play due, then draws the time of the
 * next.
 */
#include "framework/audio/play_sounds_randomly.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/time/time.h"

namespace game {

void PlaySoundsRandomly::PickNextPlayTime() { nextPlayTime = engine::Time::time() + RandomWait(); }

void PlaySoundsRandomly::PlaySound() {
  // Leaves before nextPlayTime is moved on, so the play is tried again at the next update.
  if (HeldOffScreen()) return;
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (source && !randomSounds.empty()) {
    const int count = static_cast<int>(randomSounds.size());
    // The min keeps the index inside the list even for a draw equal to count: with 3 clips, 3
    // becomes 2.
    source->PlayOneShot(randomSounds[static_cast<std::size_t>(std::min(engine::Random::Range(0, count), count - 1))].Get());
  }
  // Also reached with no source or an empty list, so the wait starts anew in those cases too.
  PickNextPlayTime();
}

// The additional wait counts only here: starting at time 10 with a drawn wait of 3 and an
// additional 5, the first play is due at 18.
void PlaySoundsRandomly::Start() { nextPlayTime = engine::Time::time() + RandomWait() + initialAdditionalWait; }

void RegisterPlaySoundsRandomlyClass() {
  auto builder = engine::ClassDB::Class<PlaySoundsRandomly, engine::Behaviour>("PlaySoundsRandomly");
  RandomPlayer::BindShared(builder);
  builder.Field("randomSounds", &PlaySoundsRandomly::randomSounds)
      .Method("PickNextPlayTime", &PlaySoundsRandomly::PickNextPlayTime)
      .Method("PlaySound", &PlaySoundsRandomly::PlaySound);
}

}  // namespace game
