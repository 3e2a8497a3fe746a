/*
 * Emits bursts from a particle system that several emitters may share. Initialise() finds the
 * system once, either through the call scheduled in Awake() or from the first Emit(), whichever
 * comes earlier. Emit() then moves the system to this object, emits and puts it back, so the next
 * user finds it as it was. OnEnable(), Start() and Update() only decide when to emit.
 */
#include "framework/particles/shared_particle_emitter.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/time/time.h"
#include "framework/particles/shared_particle_manager.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

const engine::Name kInitialise("Initialise");

// The size of one burst: 1 without bursts, else drawn over the first burst's counts, both ends
// included (a minimum of 0 stands for the maximum).
int BurstCount(const engine::ParticleSystem& system) {
  if (system.bursts.empty()) return 1;
  const engine::Burst& burst = system.bursts.front();
  // With counts 0 and 5 both ends become 5, so the burst is always 5. With 3 and 5 it is 3, 4 or
  // 5, and swapped counts are put in order.
  const int low = burst.minCount != 0 ? burst.minCount : burst.maxCount;
  const int lo = std::min(low, burst.maxCount);
  const int hi = std::max(low, burst.maxCount);
  return engine::Random::Range(lo, hi + 1);
}

}  // namespace

void SharedParticleEmitter::Awake() { Invoke(kInitialise, 0.0f); }

void SharedParticleEmitter::OnEnable() {
  if (emitOnEnable) Emit();
}

void SharedParticleEmitter::Start() {
  if (emitOnStart) Emit();
}

void SharedParticleEmitter::Update() {
  const float now = engine::Time::time();
  if (emitOnUpdate && nextEmission < now) {
    Emit();
    // Counted from now and not from the missed due time, so a long frame causes one burst and no
    // backlog. With an interval of 0.5, a burst at 1.3 allows the next after 1.8.
    nextEmission = now + emissionInterval;
  }
}

void SharedParticleEmitter::Initialise() {
  if (intialised) return;
  // Set before the search, so it runs once even when nothing is found; Emit() then does nothing.
  intialised = true;
  if (!emitterTag.empty() && emitterTag != emitterName) {
    engine::Log::Error("Shared Emitter out of date. object: {} emitterTag: {}", gameObject()->name(), emitterTag);
  }
  // An assigned live system wins, then the shared effect called `emitterName`, and last a system
  // found from this object's own hierarchy.
  engine::ParticleSystem* system = Live(ParticleSystemInstance);
  if (!system && !emitterName.empty()) {
    if (engine::GameObject* shared = SharedParticleManager::GetSharedEffect(emitterName))
      system = shared->GetComponent<engine::ParticleSystem>();
  }
  if (!system) system = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
  ParticleSystemInstance = engine::Ref<engine::ParticleSystem>(system);
  systemTransform = engine::Ref<engine::Transform>(system ? system->transform() : transform());
}

void SharedParticleEmitter::Emit() {
  if (!intialised) Initialise();
  engine::ParticleSystem* system = Live(ParticleSystemInstance);
  if (!system) return;
  engine::Transform* moved = Live(systemTransform);
  if (!moved) moved = system->transform();

  // Drawn before the system moves: a burst of nothing leaves the shared system where it rests.
  const int count = BurstCount(*system);
  if (count <= 0) return;

  // Saved as local values, so the system returns to its place under its parent even though it is
  // moved by world position.
  const engine::Vector3 restPosition = moved->localPosition();
  const engine::Quaternion restRotation = moved->localRotation();
  const engine::Vector3 restScale = moved->localScale();
  moved->SetPositionAndRotation(transform()->position(), inheritRotaiton ? transform()->rotation()
                                                                         : engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  if (worldSpaceSize && overrideWorldSize) {
    // The size belongs to the shared system, so it is put back right after the burst. One size is
    // drawn for the whole burst, not one for each particle.
    const engine::MinMaxCurve restSize = system->startSize;
    system->startSize = engine::MinMaxCurve::Constant(engine::Random::Range(overrideWorldMinSize, overrideWorldMaxSize));
    system->Emit(count);
    system->startSize = restSize;
  } else {
    system->Emit(count);
  }
  moved->SetLocalPosition(restPosition);
  moved->SetLocalRotation(restRotation);
  moved->SetLocalScale(restScale);
}

void RegisterSharedParticleEmitterClass() {
  engine::ClassDB::Class<SharedParticleEmitter, engine::Behaviour>("SharedParticleEmitter")
      .Field("emitOnStart", &SharedParticleEmitter::emitOnStart)
      .Field("emitOnEnable", &SharedParticleEmitter::emitOnEnable)
      .Field("emitOnUpdate", &SharedParticleEmitter::emitOnUpdate)
      .Field("emissionInterval", &SharedParticleEmitter::emissionInterval)
      .Field("worldSpaceSize", &SharedParticleEmitter::worldSpaceSize)
      .Field("ParticleSystemInstance", &SharedParticleEmitter::ParticleSystemInstance)
      .Field("systemTransform", &SharedParticleEmitter::systemTransform)
      .Field("emitterTag", &SharedParticleEmitter::emitterTag)
      .Field("emitterName", &SharedParticleEmitter::emitterName)
      .Field("overrideWorldSize", &SharedParticleEmitter::overrideWorldSize)
      .Field("overrideWorldMinSize", &SharedParticleEmitter::overrideWorldMinSize)
      .Field("overrideWorldMaxSize", &SharedParticleEmitter::overrideWorldMaxSize)
      .Field("inheritRotaiton", &SharedParticleEmitter::inheritRotaiton)
      .Method("Emit", &SharedParticleEmitter::Emit)
      .Method("Initialise", &SharedParticleEmitter::Initialise);
}

}  // namespace game
