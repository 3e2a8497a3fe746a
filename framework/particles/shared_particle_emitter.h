#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// Borrows a shared particle system for an instant: moves it to itself, emits a burst and puts it
// back, so that no emitter owns or creates a system.
class SharedParticleEmitter final : public engine::Behaviour {
 public:
  // Scene data.
  bool emitOnStart = true;
  bool emitOnEnable = true;
  bool emitOnUpdate = false;
  float emissionInterval = 1.0f;  // seconds of game time
  // With overrideWorldSize, draw a particle size per burst.
  bool worldSpaceSize = true;
  engine::Ref<engine::ParticleSystem> ParticleSystemInstance;
  engine::Ref<engine::Transform> systemTransform;
  // The old name of emitterName; only compared with it.
  std::string emitterTag;
  std::string emitterName;
  bool overrideWorldSize = false;
  float overrideWorldMinSize = 0.0f;
  float overrideWorldMaxSize = 0.0f;
  // Emit with the emitter's rotation instead of none.
  bool inheritRotaiton = false;

  float nextEmission = 0.0f;
  bool intialised = false;

  // One burst at the emitter's position.
  void Emit();
  // Finds the system to emit from; runs once.
  void Initialise();

  void Awake() override;
  void OnEnable() override;
  // Also run again by the pool's "Start" on reuse.
  void Start() override;
  void Update() override;
};

void RegisterSharedParticleEmitterClass();

}  // namespace game
