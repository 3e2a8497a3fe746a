#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/weapons/weapon_types.h"

namespace engine {
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class Explosion;
class Shootable;

// The base of the hero's projectiles. A launch plans the flight (time, velocity, a lead on a moving
// target); subclasses move themselves from that plan in the physics step. On contact, or when told,
// the projectile explodes once: it spawns its explosion effect with the shot's flags and goes back
// to the pool.
class Ballistic : public engine::Behaviour {
 public:
  // Scene data.
  float speed = 0.0f;
  engine::Ref<engine::GameObject> explosionEffect;
  engine::LayerMask rocketLaunchLayer;
  engine::LayerMask rocketFullCollisionLayer;
  float fullCollisionBufferTime = 0.1f;

  // The shot.
  std::int32_t sprayId = -1;
  WeaponType weaponType = WeaponType::GrenadeLauncher;
  // The flight. Times are game seconds; inside the physics step, the step's time.
  float launchTime = 0.0f;
  float flightTime = 0.0f;
  float inverseFlightTime = 1.0f;
  std::int32_t launchFrame = 0;
  bool launched = false;
  engine::Vector3 launchPosition{0.0f};
  engine::Vector3 target{0.0f};
  engine::Vector3 travelVector{0.0f};
  engine::Vector3 velocity{0.0f};
  std::int32_t launchCollisionLayer = 0;
  std::int32_t fullCollisionLayer = 0;
  bool fullCollisionOn = false;
  bool canExplode = false;
  engine::Ref<Shootable> shootableTarget;
  float inverseSpeedDefault = 1.0f;
  float inverseSpeed = 1.0f;
  bool bonusBulletsActive = false;
  bool autoPickupCoins = false;
  bool jumped = false;
  // The hero's shooting component that fired the projectile.
  engine::Ref<engine::Behaviour> playerShooting;

  // The longest flight planned: a lead that would take longer (a target that keeps pace with the
  // projectile) is held to it.
  static constexpr float kMaxFlightTime = 30.0f;

  void Launch(engine::Vector3 newTarget, Shootable* shootable, std::int32_t newSprayId, WeaponType newWeaponType,
              engine::Behaviour* shooter, float timeSinceLaunch, bool newAutoPickupCoins, bool isJumping);
  virtual void LaunchSpecific(engine::Vector3 newTarget, std::int32_t newSprayId, WeaponType newWeaponType);
  virtual void Impact(const engine::Collision& collision);
  // The explosion spawned, or null (also when the projectile exploded already).
  Explosion* Explode();

  // The flight time for a travel of `distance` at `inverseSpeed`: the distance's time up to 4 s,
  // then 2 s plus half of it.
  [[nodiscard]] static float FlightTimeFor(float distance, float inverseSpeed);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  [[nodiscard]] engine::Rigidbody* Body() const;
  // Seconds since launch, on the physics clock inside a physics step.
  [[nodiscard]] float TimeSinceLaunch() const;
  // Moves the projectile there in this physics step: its body when it has one.
  void MoveTo(const engine::Vector3& position);
  // Moves the projectile to the full-collision layer once the flight nears its end.
  void UpdateFullCollision();
  void SetTargetAndVelocity(engine::Vector3 newTarget);
};

void RegisterBallisticClass();

}  // namespace game
