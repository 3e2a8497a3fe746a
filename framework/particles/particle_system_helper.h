#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A switch for one ordinary particle system that scene events turn on and off.
class ParticleSystemHelper final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::ParticleSystem> particleSystemNode;
  float emissionRate = 2.0f;  // particles per second

  // Plays with emission on; the rate follows 0.01 s later ("SetEmissionRate").
  void PlayParticleSystem();
  void SetEmissionRate();
  // Cancels every named delayed call of this component and stops the system with emission off.
  void StopParticleSystem();
};

void RegisterParticleSystemHelperClass();

}  // namespace game
