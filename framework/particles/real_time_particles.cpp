/*
 * Registers the marker class by name, with no fields or methods.
 */
#include "framework/particles/real_time_particles.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterRealTimeParticlesClass() {
  engine::ClassDB::Class<RealTimeParticles, engine::Behaviour>("RealTimeParticles");
}

}  // namespace game
