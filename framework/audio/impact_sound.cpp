/*
 * Maps the speed of a collision to a volume factor from 0 to 1 and plays the clip with it, while a
 * trigger entry skips the mapping. Start must have found a source, or been given one, before
 * anything sounds.
 */
#include "framework/audio/impact_sound.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"

namespace game {

void ImpactSound::PlayImpactSound(float factor) {
  engine::AudioSource* source = audioNode.Get();
  if (!source || !impactSound) return;
  source->PlayOneShot(impactSound.Get(), engine::AudioListener::volume() * factor);
}

void ImpactSound::Start() {
  if (!audioNode) audioNode = GetComponent<engine::AudioSource>();
}

void ImpactSound::OnCollisionEnter(const engine::Collision& collision) {
  const float speed = glm::length(collision.relativeVelocity);
  float factor = 0.0f;
  // With this test first, the division below is reached only when the maximum exceeds the minimum,
  // so equal limits cannot divide by zero.
  if (speed <= minVolumeImpactForce) {
    factor = 0.0f;
  } else if (speed > maxVolumeImpactForce) {
    factor = 1.0f;
  } else {
    // With limits 2 and 10, a speed of 4 gives 2 / 8 = 0.25.
    factor = (speed - minVolumeImpactForce) / (maxVolumeImpactForce - minVolumeImpactForce);
  }
  // A slow impact still plays, silently.
  PlayImpactSound(factor);
}

void ImpactSound::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) { PlayImpactSound(1.0f); }

void RegisterImpactSoundClass() {
  engine::ClassDB::Class<ImpactSound, engine::Behaviour>("ImpactSound")
      .Field("minVolumeImpactForce", &ImpactSound::minVolumeImpactForce)
      .Field("maxVolumeImpactForce", &ImpactSound::maxVolumeImpactForce)
      .Field("impactSound", &ImpactSound::impactSound)
      .Field("audioNode", &ImpactSound::audioNode);
}

}  // namespace game
