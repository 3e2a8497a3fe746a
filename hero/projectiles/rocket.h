#pragma once

#include "hero/projectiles/ballistic.h"

namespace game {

// The rocket launchers' projectile: it wobbles on its way, dying out on arrival, can seek the
// target it was fired at, and detonates on arrival or on impact.
class Rocket : public Ballistic {
 public:
  // Scene data.
  float maxFlightCrazyness = 10.0f;
  float minFlightCrazyness = 5.0f;
  float CrazynessAmplitudeX = 1.0f;
  float CrazynessAmplitudeY = 1.0f;
  bool explodeOnTarget = false;

  float yNoise = 1.0f;
  float xNoise = 1.0f;
  bool seeking = false;
  bool predictPositionOnShoot = false;
  engine::Vector3 lastKnownShootablePosition{0.0f};

  void LaunchSpecific(engine::Vector3 newTarget, std::int32_t newSprayId, WeaponType newWeaponType) override;
  void UpdateSeekableVariables();

  void FixedUpdate() override;
};

void RegisterRocketClass();

}  // namespace game
