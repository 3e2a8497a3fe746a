#pragma once

namespace engine {
// Registers the particle area's classes, records and enums with the class table.
void RegisterParticleTypes();
}  // namespace engine
