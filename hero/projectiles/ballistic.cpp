/*
 * Plans a projectile's flight at launch and ends it in one explosion. Awake turns the layer masks
 * and speed into ready values, and Launch uses them to fix the flight time, velocity and aim
 * point, then hands the finished plan to LaunchSpecific. The protected helpers read that plan
 * while the projectile flies, so they mean something only after Launch. Contact goes through
 * OnCollisionEnter to Impact and Explode, which copies the shot's flags to the effect and returns
 * the object to the pool. Pooled objects are launched repeatedly, so Launch sets the per-shot
 * state afresh.
 */
#include "hero/projectiles/ballistic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/combat/shootable.h"
#include "hero/projectiles/explosion.h"
#include "hero/projectiles/shooter_link.h"

namespace game {
namespace {

// The shortest flight planned: a launch at its own target arrives at the next physics step instead
// of dividing by a zero flight time.
constexpr float kMinFlightTime = 1e-4f;

// Turns a mask into the layer index that SetLayer takes: binary 1100 gives 2. An empty mask gives
// layer 0, because counting its trailing zeros would give 32, which is no layer.
std::int32_t LowestLayer(engine::LayerMask mask) {
  const auto bits = static_cast<std::uint32_t>(mask.value);
  return bits == 0 ? 0 : std::countr_zero(bits);
}

// Holds a planned or predicted flight time to a finite, positive span.
float SaneFlightTime(float time) {
  // NaN must be caught first: its comparisons are all false, so clamp would hand it back
  // unchanged.
  if (std::isnan(time)) return Ballistic::kMaxFlightTime;
  return std::clamp(time, kMinFlightTime, Ballistic::kMaxFlightTime);
}

engine::Rigidbody* BodyOf(const Shootable* shootable) {
  return shootable ? Live(shootable->rigidbodyNode) : nullptr;
}

}  // namespace

// At an inverse speed of 0.1, a distance of 30 gives d = 3 and a flight of 3 s; a distance of 60
// gives d = 6 and 6 + (2 - 3) = 5 s. A distance of zero skips the multiplication, since zero times
// an infinite inverse speed would be NaN, and ends as the shortest flight.
float Ballistic::FlightTimeFor(float distance, float inverseSpeed) {
  const float d = distance <= 0.0f ? 0.0f : distance * inverseSpeed;
  return SaneFlightTime(d + std::min(0.0f, 2.0f - d * 0.5f));
}

void Ballistic::Awake() {
  launchCollisionLayer = LowestLayer(rocketLaunchLayer);
  fullCollisionLayer = LowestLayer(rocketFullCollisionLayer);
  inverseSpeedDefault = 1.0f / speed;
}

engine::Rigidbody* Ballistic::Body() const { return GetComponent<engine::Rigidbody>(); }

float Ballistic::TimeSinceLaunch() const {
  // The physics clock inside a step, so that every step of a frame sees its own time.
  const float now = engine::Time::inFixedTimeStep() ? engine::Time::fixedTime() : engine::Time::time();
  return now - launchTime;
}

// Leaves the flight time alone and reads inverseFlightTime, so that must be up to date before the
// call. The velocity then covers the new travel vector in exactly the planned time.
void Ballistic::SetTargetAndVelocity(engine::Vector3 newTarget) {
  target = newTarget;
  travelVector = target - launchPosition;
  velocity = travelVector * inverseFlightTime;
}

void Ballistic::Launch(engine::Vector3 newTarget, Shootable* shootable, std::int32_t newSprayId,
                       WeaponType newWeaponType, engine::Behaviour* shooter, float timeSinceLaunch,
                       bool newAutoPickupCoins, bool isJumping) {
  playerShooting = shooter;
  bonusBulletsActive = ShooterLink::BonusBulletsActive(shooter);
  jumped = isJumping;
  sprayId = newSprayId;
  weaponType = newWeaponType;
  autoPickupCoins = newAutoPickupCoins;
  shootableTarget = shootable;

  // A reused projectile may still be on the full-collision layer with its explosion spent; both
  // are rearmed here.
  gameObject()->SetLayer(launchCollisionLayer);
  fullCollisionOn = false;
  canExplode = true;
  if (engine::Rigidbody* body = Body()) body->drag = 0.0f;

  // While hero time is active the distance's time shrinks to three quarters: 4 s becomes 3 s.
  inverseSpeed = inverseSpeedDefault * (ShooterLink::HeroTimeActive(shooter) ? 0.75f : 1.0f);

  launchPosition = transform()->position();
  launched = true;
  // Backdated by the time already gone since the shot, so TimeSinceLaunch starts at
  // timeSinceLaunch and not at zero.
  launchTime = engine::Time::time() - timeSinceLaunch;
  launchFrame = static_cast<std::int32_t>(engine::Time::frameCount());

  target = newTarget;
  travelVector = target - launchPosition;
  flightTime = FlightTimeFor(glm::length(travelVector), inverseSpeed);
  inverseFlightTime = 1.0f / flightTime;
  // This first velocity, towards the target's present place, is also the input of the depth
  // prediction below.
  velocity = travelVector * inverseFlightTime;

  if (engine::Rigidbody* targetBody = BodyOf(shootable)) {
    const engine::Vector3 v = targetBody->velocity();
    if (shootable->predictPositionOnShoot) {
      // Meet the target at its depth. A target that keeps pace or moves away in depth has no
      // meeting time: the planned flight stands.
      const float predicted = travelVector.z / (velocity.z - v.z);
      // With the target 30 ahead in z and a planned flight of 1 s, velocity.z is 30. If the target
      // recedes at 10, they meet after 30 / (30 - 10) = 1.5 s, and the aim point moves on by 15 to
      // 45.
      if (std::isfinite(predicted) && predicted > 0.0f) flightTime = SaneFlightTime(predicted);
      inverseFlightTime = 1.0f / flightTime;
      SetTargetAndVelocity(target + v * flightTime);
    } else {
      const engine::Rigidbody* own = shooter ? shooter->GetComponent<engine::Rigidbody>() : nullptr;
      // Without prediction only the sideways part of the target's motion is led, and only while
      // the shooter's own body moves towards positive x.
      if (own && own->velocity().x > 0.0f) SetTargetAndVelocity(target + engine::Vector3(v.x * flightTime, 0.0f, 0.0f));
    }
  }

  // Runs after any lead is applied, so subclasses receive the final target and can read the final
  // velocity and flight time.
  LaunchSpecific(target, sprayId, weaponType);
  if (glm::length(target - launchPosition) > 0.0f) transform()->LookAt(target);
}

void Ballistic::LaunchSpecific(engine::Vector3, std::int32_t, WeaponType) {}

void Ballistic::OnCollisionEnter(const engine::Collision& collision) {
  // Contacts in the launch frame are ignored, so the projectile cannot go off on what it touches
  // as it appears.
  if (launched && static_cast<std::int64_t>(engine::Time::frameCount()) > launchFrame) Impact(collision);
}

void Ballistic::Impact(const engine::Collision&) { Explode(); }

Explosion* Ballistic::Explode() {
  if (!canExplode) return nullptr;
  Explosion* explosion = nullptr;
  if (const engine::GameObject* effect = Live(explosionEffect)) {
    engine::GameObject* spawned = ObjectPoolManager::InstantiatePooled(effect, transform()->position(),
                                                                       engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    explosion = spawned ? spawned->GetComponent<Explosion>() : nullptr;
    // Written after the spawn because Explosion::OnEnable resets several of these fields; its
    // delayed start leaves time for them to arrive.
    if (explosion) {
      explosion->sprayId = sprayId;
      explosion->weaponType = weaponType;
      explosion->autoPickupCoins = autoPickupCoins;
      explosion->jumping = jumped;
      explosion->SetCountTowardsAccuracy(true);
      explosion->bonusBulletsActive = bonusBulletsActive;
    }
  }
  ObjectPoolManager::DestroyPooled(gameObject());
  canExplode = false;
  launched = false;
  return explosion;
}

void Ballistic::MoveTo(const engine::Vector3& position) {
  if (engine::Rigidbody* body = Body()) {
    body->MovePosition(position);
  } else {
    transform()->SetPosition(position);
  }
}

void Ballistic::UpdateFullCollision() {
  if (fullCollisionOn) return;
  // With a flight of 1.2 s and a buffer of 0.1 s the layer changes after 1.1 s. A flight shorter
  // than the buffer changes at the first call.
  if (TimeSinceLaunch() > flightTime - fullCollisionBufferTime) {
    gameObject()->SetLayer(fullCollisionLayer);
    fullCollisionOn = true;
  }
}

void RegisterBallisticClass() {
  using B = Ballistic;
  engine::ClassDB::Class<B, engine::Behaviour>("Ballistic")
      .Field("speed", &B::speed)
      .Field("explosionEffect", &B::explosionEffect)
      .Field("rocketLaunchLayer", &B::rocketLaunchLayer)
      .Field("rocketFullCollisionLayer", &B::rocketFullCollisionLayer)
      .Field("fullCollisionBufferTime", &B::fullCollisionBufferTime);
}

}  // namespace game
