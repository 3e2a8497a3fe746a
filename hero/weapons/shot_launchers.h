#pragma once

#include <cstdint>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/weapons/weapon_types.h"

namespace engine {
class GameObject;
}

namespace game {

class BulletTracerAnchor;
class PlayerShooting;
class Shootable;

// What a shell is launched with: its target point and Shootable, the spray and weapon of the shot,
// the shooter, how long ago the shot was due, and the coin and jump flags of its record.
struct BallisticLaunch {
  engine::Vector3 target{0.0f};
  Shootable* shootable = nullptr;
  std::int32_t sprayID = 0;
  WeaponType weaponType = WeaponType::None;
  PlayerShooting* shooter = nullptr;
  float timeSinceLaunch = 0.0f;
  bool autoPickupCoins = true;
  bool jumped = false;
};

// The same for a travelling bullet, with its damage, radius, push and scatter.
struct BulletLaunch {
  engine::Vector3 target{0.0f};
  Shootable* shootable = nullptr;
  std::int32_t sprayID = 0;
  WeaponType weaponType = WeaponType::None;
  float damage = 1.0f;
  float bulletRadius = 0.0f;
  float bulletForce = 1.0f;
  PlayerShooting* shooter = nullptr;
  float spread = 0.0f;
  float timeSinceLaunch = 0.0f;
  bool autoPickupCoins = true;
  bool jumped = false;
};

// Where the hero's shots hand over to what they launch: shells, bullets, tracers and the tracer
// anchor. A spawned object without the component a call needs is left as it was.
namespace ShotLaunchers {

void Launch(engine::GameObject& shell, const BallisticLaunch& launch);
void LaunchAndExplode(engine::GameObject& shell, const BallisticLaunch& launch);
void LaunchBullet(engine::GameObject& bullet, const BulletLaunch& launch);
// The tracer from the anchor (or a point) to where the shot lands.
void SpawnTracer(engine::GameObject& tracer, const engine::Ref<BulletTracerAnchor>& anchor,
                 const engine::Vector3& end, float timeSinceShot);
void SpawnTracer(engine::GameObject& tracer, const engine::Vector3& start, const engine::Vector3& end,
                 float timeSinceShot);
void SetAnchorActive(const engine::Ref<BulletTracerAnchor>& anchor, bool active);
void MoveAnchor(const engine::Ref<BulletTracerAnchor>& anchor, const engine::Vector3& position);

}  // namespace ShotLaunchers

}  // namespace game
