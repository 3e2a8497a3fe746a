/*
 * Plays a clip on request and at set times after each enable. OnEnable copies the intervals into a
 * working list of countdowns, and Update lowers them and calls Play as each one runs out. Update
 * also copies two optional transform positions into the source's volume and pitch every frame.
 */
#include "framework/audio/play_sound.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"

namespace game {

void PlaySound::Play() {
  // PlayOneShot leaves the source's own clip alone and lets plays overlap, whereas
  // PlayAudioSourceDefault starts the source's own clip.
  if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip.Get());
}

void PlaySound::PlayAudioSourceDefault() {
  if (engine::AudioSource* source = audioSource.Get()) source->Play();
}

void PlaySound::Stop() {
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

// Replaces the whole list, so a call while countdowns are running restarts them all. The scene's
// intervals are never changed.
void PlaySound::PlayIntervals() { intervalsUpdated = intervals; }

// Awake runs before OnEnable, so the first copy finds its room already reserved.
void PlaySound::Awake() { intervalsUpdated.reserve(intervals.size()); }

void PlaySound::OnEnable() { PlayIntervals(); }

void PlaySound::Start() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void PlaySound::Update() {
  if (!intervalsUpdated.empty()) {
    const float delta = realTimeIntervals ? DeltaRealtime::deltaRealtime() : engine::Time::deltaTime();
    for (float& countdown : intervalsUpdated) {
      // Skips spent countdowns, so each fires once. An interval of 0.5 with frames of 0.2 goes to
      // 0.3, 0.1 and -0.1, plays on the third frame and is skipped from then on.
      if (countdown <= 0.0f) continue;
      countdown -= delta;
      // A countdown that lands exactly on 0 fires too; one that starts at 0 or below never does.
      if (countdown <= 0.0f) Play();
    }
  }
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  // Written every frame while the transform is set, so a volume set elsewhere is overwritten.
  // Pitch works the same way.
  if (const engine::Transform* volume = volumeHack.Get()) source->volume = volume->localPosition().x;
  if (const engine::Transform* pitch = pitchHack.Get()) source->pitch = pitch->localPosition().x;
}

// Drops pending delayed calls only; the countdowns stay in the list until the next enable
// overwrites them.
void PlaySound::OnDisable() { CancelInvoke(); }

void RegisterPlaySoundClass() {
  engine::ClassDB::Class<PlaySound, engine::Behaviour>("PlaySound")
      .Field("clip", &PlaySound::clip)
      .Field("audioSource", &PlaySound::audioSource)
      .Field("realTimeIntervals", &PlaySound::realTimeIntervals)
      .Field("volumeHack", &PlaySound::volumeHack)
      .Field("pitchHack", &PlaySound::pitchHack)
      .Field("intervals", &PlaySound::intervals)
      .Method("Play", &PlaySound::Play)
      .Method("PlaySoundPlay", &PlaySound::PlaySoundPlay)
      .Method("PlayAudioSourceDefault", &PlaySound::PlayAudioSourceDefault)
      .Method("Stop", &PlaySound::Stop)
      .Method("PlayIntervals", &PlaySound::PlayIntervals);
}

}  // namespace game
