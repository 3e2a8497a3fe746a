#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace game {

// The launch of a single coin from a burst: the first coins go up, the later ones out to the
// sides; afterwards the coin's velocity is kept at least at a floor per axis, so that it rises,
// slows and hovers (or, for the sideways coins, keeps drifting).
class CoinSpawn final : public engine::Behaviour {
 public:
  // Scene data: the launch speed.
  float spawnVelocity = 0.0f;
  // The lower bound kept on each component of the coin's velocity.
  engine::Vector3 velocity{0.0f};

  // Launches the coin with the burst index `index`.
  void AutoPickup(std::int32_t index);

  void Update() override;
};

void RegisterCoinSpawnClass();

}  // namespace game
