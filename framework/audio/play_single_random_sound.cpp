/*
 * Plays one random clip at a random pitch when the chosen event arrives. Start, OnShot and OnSpawn
 * each compare playWhen with their own value, so one of the three leads to PlayRandomSound. That
 * method is also registered by itself, and a direct call plays whatever playWhen says.
 */
#include "framework/audio/play_single_random_sound.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void PlaySingleRandomSound::PlayRandomSound() {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  // Checked before the clip and pitch are touched, so a sound in progress keeps both.
  if (!source || hitSounds.empty() || source->isPlaying()) return;
  const int count = static_cast<int>(hitSounds.size());
  // The cap keeps the index on the last entry at most: with 3 sounds, a draw of 3 would become 2.
  source->clip = hitSounds[static_cast<std::size_t>(std::min(engine::Random::Range(0, count), count - 1))];
  // Equal limits give a fixed pitch; the defaults of 1 and 1 leave the sound unshifted.
  source->pitch = engine::Random::Range(minPitch, maxPitch);
  source->Play();
}

void PlaySingleRandomSound::OnShot() {
  if (playWhen == PlayWhen::OnShot) PlayRandomSound();
}

void PlaySingleRandomSound::OnSpawn() {
  if (playWhen == PlayWhen::OnSpawn) PlayRandomSound();
}

void PlaySingleRandomSound::Start() {
  if (playWhen == PlayWhen::Start) PlayRandomSound();
}

void RegisterPlaySingleRandomSoundClass() {
  using PlayWhen = PlaySingleRandomSound::PlayWhen;
  // These names belong to the enum that the playWhen field below uses as its type.
  engine::ClassDB::Enum<PlayWhen>("PlaySingleRandomSound.PlayWhen",
                                  {{"Start", PlayWhen::Start}, {"OnShot", PlayWhen::OnShot}, {"OnSpawn", PlayWhen::OnSpawn}});
  engine::ClassDB::Class<PlaySingleRandomSound, engine::Behaviour>("PlaySingleRandomSound")
      .Field("hitSounds", &PlaySingleRandomSound::hitSounds)
      .Field("minPitch", &PlaySingleRandomSound::minPitch)
      .Field("maxPitch", &PlaySingleRandomSound::maxPitch)
      .Field("playWhen", &PlaySingleRandomSound::playWhen)
      .Method("PlayRandomSound", &PlaySingleRandomSound::PlayRandomSound)
      .Method("OnShot", &PlaySingleRandomSound::OnShot)
      .Method("OnSpawn", &PlaySingleRandomSound::OnSpawn);
}

}  // namespace game
