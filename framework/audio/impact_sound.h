#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Plays a sound when a collision begins, louder the faster the impact, and at full factor when a
// collider enters its trigger.
class ImpactSound final : public engine::Behaviour {
 public:
  // Scene data.
  float minVolumeImpactForce = 0.0f;
  float maxVolumeImpactForce = 0.0f;
  engine::Ref<engine::AudioClip> impactSound;
  // The own object's audio source when empty in the first frame.
  engine::Ref<engine::AudioSource> audioNode;

  // Plays impactSound once at the master volume times the factor.
  void PlayImpactSound(float factor);

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

void RegisterImpactSoundClass();

}  // namespace game
