/*
 * Switches a particle system on in two steps and off in one. PlayParticleSystem() starts it and
 * schedules SetEmissionRate() by name, and StopParticleSystem() undoes both. Each step checks the
 * reference anew, since the system may be gone by the time the delayed call runs.
 */
#include "framework/particles/particle_system_helper.h"

#include "engine/core/class_db.h"
#include "engine/particles/particle_system.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

// Must equal the method name registered below, by which the delayed call is found.
const engine::Name kSetEmissionRate("SetEmissionRate");

}  // namespace

void ParticleSystemHelper::PlayParticleSystem() {
  if (engine::ParticleSystem* system = Live(particleSystemNode)) {
    system->Play();
    system->emissionEnabled = true;
  }
  Invoke(kSetEmissionRate, 0.01f);
}

void ParticleSystemHelper::SetEmissionRate() {
  if (engine::ParticleSystem* system = Live(particleSystemNode))
    system->rateOverTime = engine::MinMaxCurve::Constant(emissionRate);
}

void ParticleSystemHelper::StopParticleSystem() {
  // Comes first, so that a pending SetEmissionRate() cannot raise the rate again after it is set
  // to zero.
  CancelInvoke();
  engine::ParticleSystem* system = Live(particleSystemNode);
  if (!system) return;
  system->emissionEnabled = false;
  system->rateOverTime = engine::MinMaxCurve::Constant(0.0f);
  system->Stop();
}

void RegisterParticleSystemHelperClass() {
  engine::ClassDB::Class<ParticleSystemHelper, engine::Behaviour>("ParticleSystemHelper")
      .Field("particleSystemNode", &ParticleSystemHelper::particleSystemNode)
      .Field("emissionRate", &ParticleSystemHelper::emissionRate)
      .Method("PlayParticleSystem", &ParticleSystemHelper::PlayParticleSystem)
      .Method("SetEmissionRate", &ParticleSystemHelper::SetEmissionRate)
      .Method("StopParticleSystem", &ParticleSystemHelper::StopParticleSystem);
}

}  // namespace game
