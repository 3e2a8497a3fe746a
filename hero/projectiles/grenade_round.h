#pragma once

#include "hero/projectiles/ballistic.h"

namespace game {

// The grenade launcher's round: a high arc to its target, homing on the target's position when the
// target asks for it, with a lifetime after which it explodes wherever it is.
class GrenadeRound : public Ballistic {
 public:
  // Scene data.
  float arcHeightFactor = 1.0f;

  float arcHeight = 0.0f;
  bool predictPositionOnShoot = false;
  engine::Vector3 lastKnownShootablePosition{0.0f};
  float maxLifeTime = 30.0f;
  float lifeTime = 0.0f;

  void LaunchSpecific(engine::Vector3 newTarget, std::int32_t newSprayId, WeaponType newWeaponType) override;
  void UpdateSeekableVariables();

  void FixedUpdate() override;
};

void RegisterGrenadeRoundClass();

}  // namespace game
