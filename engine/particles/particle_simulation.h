#pragma once

#include <vector>

#include "engine/core/world.h"

namespace engine {

class ParticleSystem;

// Advances every enabled particle system of the world at step 6 (Animate).
class ParticleSimulation final : public WorldSystem {
 public:
  explicit ParticleSimulation(World& world) : WorldSystem(world) {}

  void Add(ParticleSystem& system);
  void Remove(const ParticleSystem& system);
  [[nodiscard]] std::size_t systemCount() const { return systems_.size(); }
  [[nodiscard]] const std::vector<ParticleSystem*>& systems() const { return systems_; }

  void Animate() override;

 private:
  std::vector<ParticleSystem*> systems_;  // enabled systems, in the order they were enabled
};

}  // namespace engine
