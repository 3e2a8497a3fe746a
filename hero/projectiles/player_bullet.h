#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics.h"
#include "hero/projectiles/ballistic.h"

namespace game {

// A travelling bullet: it glides straight to a point just short of its target and there resolves
// its hit with the hero's hit search and instant-hit delivery. It never explodes on contact.
class PlayerBullet : public Ballistic {
 public:
  // Scene data.
  float autoAimRadius = 0.0f;

  float damage = 1.0f;
  float bulletForce = 0.0f;
  float usedBulletRadius = 0.0f;
  float targetZVelocity = 0.0f;
  float zRayOriginAdjustment = 0.0f;
  float zRayLengthAdjustment = 0.0f;
  bool targetZAdjusted = false;
  engine::Vector3 rayDirection{0.0f};
  float spread = 0.0f;
  std::vector<engine::RaycastHit> rayHitsList;

  PlayerBullet() { rayHitsList.reserve(10); }

  void LaunchBullet(engine::Vector3 newTarget, Shootable* shootable, std::int32_t newSprayId,
                    WeaponType newWeaponType, float newDamage, float bulletRadius, float newBulletForce,
                    engine::Behaviour* shooter, float newSpread, float timeSinceLaunch, bool newAutoPickupCoins,
                    bool isJumping);
  void LaunchSpecific(engine::Vector3 newTarget, std::int32_t newSprayId, WeaponType newWeaponType) override;
  void CastRayImpact();

  void FixedUpdate() override;
};

void RegisterPlayerBulletClass();

}  // namespace game
