/*
 * Forwards to the two particle registrations, records and enums first, then the component class.
 */
#include "engine/particles/register_particle_types.h"

#include "engine/particles/particle_system.h"
#include "engine/particles/particle_types.h"

namespace engine {

void RegisterParticleTypes() {
  RegisterParticleRecords();
  ParticleSystem::RegisterReflection();
}

}  // namespace engine
