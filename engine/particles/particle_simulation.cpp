/*
 * Keeps a list of particle systems without duplicates and advances them in order, handing each
 * both of the clock's frame times.
 */
#include "engine/particles/particle_simulation.h"

#include <algorithm>

#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSimulation::Add(ParticleSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::Remove(const ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleSimulation::Animate() {
  const Clock& clock = world().clock();
  // Advance must not add or remove systems, which would invalidate this loop's iterators.
  for (ParticleSystem* s : systems_) s->Advance(clock.frameDeltaTime, clock.unscaledDeltaTime);
}

}  // namespace engine
