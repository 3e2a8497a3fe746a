/*
 * Flies a bullet straight to an aim point and looks for its hit only on arrival. LaunchBullet
 * stores the shooter and target velocity before Launch, since LaunchSpecific uses them to place
 * the impact ray. FixedUpdate moves the bullet and calls CastRayImpact at the end of the path.
 * That method searches and delivers the hit through ShooterLink, then returns the bullet to the
 * pool or lets it explode.
 */
#include "hero/projectiles/player_bullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/combat/shootable.h"
#include "hero/projectiles/shooter_link.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

// Gives a unit vector, or zero when both points coincide, which avoids a division by zero.
engine::Vector3 Direction(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 v = to - from;
  const float length = glm::length(v);
  return length > 0.0f ? v / length : engine::Vector3(0.0f);
}

}  // namespace

void PlayerBullet::LaunchBullet(engine::Vector3 newTarget, Shootable* shootable, std::int32_t newSprayId,
                                WeaponType newWeaponType, float newDamage, float bulletRadius, float newBulletForce,
                                engine::Behaviour* shooter, float newSpread, float timeSinceLaunch,
                                bool newAutoPickupCoins, bool isJumping) {
  playerShooting = shooter;
  damage = newDamage;
  bulletForce = newBulletForce;
  spread = newSpread;
  // Deeper targets get a larger hit radius and a faster bullet.
  usedBulletRadius = (newTarget.z * 0.005f + 1.0f) * autoAimRadius * bulletRadius;
  // At a target z of 100 the radius factor above is 1.5 and the speed is 1.3 times its base value.
  inverseSpeedDefault = 1.0f / (speed + newTarget.z * speed * 0.003f);
  // Cleared first, since a reused bullet would otherwise keep the velocity of its previous target.
  targetZVelocity = 0.0f;
  if (shootable && !shootable->predictPositionOnShoot) {
    if (const engine::Rigidbody* body = Live(shootable->rigidbodyNode)) targetZVelocity = body->velocity().z;
  }
  Launch(newTarget, shootable, newSprayId, newWeaponType, shooter, timeSinceLaunch, newAutoPickupCoins, isJumping);
  // With body collisions off, the hit is left to CastRayImpact.
  if (engine::Rigidbody* body = Body()) body->detectCollisions = false;
}

void PlayerBullet::LaunchSpecific(engine::Vector3 newTarget, std::int32_t, WeaponType) {
  engine::Behaviour* shooter = Live(playerShooting);
  const engine::Camera* camera = ShooterLink::Camera(shooter);
  rayDirection = camera ? Direction(camera->transform()->position(), newTarget) : Direction(launchPosition, newTarget);
  const engine::Vector3 hero = shooter ? shooter->transform()->position() : launchPosition;
  // The offset is negative, so it points back along the ray: a hero 20 units away gives -7. A
  // target z velocity of 4 over 0.5 seconds adds a drift of 2, for -5 in total, and the ray length
  // below becomes (7 + 2) * 4 = 36.
  const float c = -0.3f * glm::length(newTarget - hero) - 1.0f;
  const float drift = targetZVelocity * flightTime;
  zRayOriginAdjustment = c + drift;
  targetZAdjusted = false;
  const Shootable* aimed = Live(shootableTarget);
  const engine::Rigidbody* own = shooter ? shooter->GetComponent<engine::Rigidbody>() : nullptr;
  const bool runningRight = own && own->velocity().x > 0.0f;
  if (!(aimed && aimed->predictPositionOnShoot) && !runningRight) {
    // Stop short of the target, toward the camera; the impact ray starts there.
    target += rayDirection * zRayOriginAdjustment;
    targetZAdjusted = true;
  }
  zRayLengthAdjustment = (std::abs(c) + std::abs(drift)) * 4.0f;
}

void PlayerBullet::FixedUpdate() {
  if (!launched) return;
  const float t = TimeSinceLaunch() * inverseFlightTime;
  // The clamp puts a late step exactly on the target instead of beyond it.
  const engine::Vector3 at = launchPosition + (target - launchPosition) * std::clamp(t, 0.0f, 1.0f);
  MoveTo(at);
  if (t >= 1.0f) CastRayImpact();
}

void PlayerBullet::CastRayImpact() {
  // Cleared before anything else so that FixedUpdate cannot resolve the same shot again.
  launched = false;
  engine::Behaviour* shooter = Live(playerShooting);
  const engine::Camera* camera = ShooterLink::Camera(shooter);
  // The camera may have moved since launch, so the direction is taken anew; without a camera the
  // one from LaunchSpecific stands.
  rayDirection = camera ? Direction(camera->transform()->position(), target) : rayDirection;
  engine::Ray ray{target, rayDirection};
  // The offset is applied once: LaunchSpecific has either moved the target by it already or left
  // it for this line.
  if (!targetZAdjusted) ray.origin += rayDirection * zRayOriginAdjustment;

  rayHitsList.clear();
  float bestGuessDistance = 0.0f;
  ShooterLink::GetRayHitsList(shooter, rayHitsList, bestGuessDistance, ray, zRayLengthAdjustment, usedBulletRadius,
                              spread, false);

  Shootable* shootable = nullptr;
  const engine::RaycastHit* hit = nullptr;
  // The first hit in list order whose collider carries a Shootable wins. The chosen pointer refers
  // into rayHitsList, so the list must stay unchanged until the shot is delivered.
  for (const engine::RaycastHit& candidate : rayHitsList) {
    if (!candidate.collider) continue;
    shootable = candidate.collider->GetComponent<Shootable>();
    if (shootable) {
      hit = &candidate;
      break;
    }
  }
  if (shootable) {
    InstantRayHit shot;
    shot.hit = hit;
    shot.ray = &ray;
    shot.shootable = shootable;
    shot.damage = damage;
    shot.weaponForce = bulletForce;
    shot.weaponType = weaponType;
    shot.origin = target;
    shot.screenHitEffect = Live(explosionEffect);
    shot.screenHitPosition = ray.origin;
    shot.autoPickupCoins = autoPickupCoins;
    shot.jumped = jumped;
    // True ends the shot here. Otherwise the achievement is reset, and the bullet goes quietly to
    // the pool if it had found a Shootable, or explodes if it had not.
    if (ShooterLink::ShootInstantRay(shooter, shot)) {
      ObjectPoolManager::DestroyPooled(gameObject());
      return;
    }
  }
  InGameAchievementManager::ResetAchievement("ace");
  if (shootable) {
    ObjectPoolManager::DestroyPooled(gameObject());
  } else {
    Explode();
  }
}

void RegisterPlayerBulletClass() {
  engine::ClassDB::Class<PlayerBullet, Ballistic>("PlayerBullet")
      .Field("autoAimRadius", &PlayerBullet::autoAimRadius)
      .Method("CastRayImpact", &PlayerBullet::CastRayImpact);
}

}  // namespace game
