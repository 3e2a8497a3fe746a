#pragma once

#include <cstdint>

#include "engine/core/math_types.h"
#include "hero/weapons/weapon_types.h"

namespace game {

// The kind of a hit. All is never the type of a hit: filters use it for any type.
enum class DamageType : std::int32_t {
  Bullet = 0, Explosion = 1, Spikes = 2, Fall = 3, Boulder = 4, Blade = 5, MummyTouch = 6, All = 7
};

// What a Health does with its owner once the death delay has passed.
enum class DeathOptions : std::int32_t { Deactivate = 0, Respawn = 1, Destroy = 2, Nothing = 3 };

// Which part of a body a hit collider is.
enum class VictomType : std::int32_t { Generic = 0, Head = 1, Hat = 2 };

// The damage record a Health takes. Senders own one each and overwrite it at every hit, so a
// receiver copies what it keeps. A new record is all zero (Pistol, Generic).
struct OnDamagedParameters {
  DamageType damageType = DamageType::Bullet;
  bool killed = false;
  float damage = 0.0f;
  bool invulnerable = false;
  std::int32_t sprayId = 0;
  bool chainReaction = false;
  engine::Vector3 point{0.0f};
  float healthLeft = 0.0f;
  WeaponType weaponType = WeaponType::Pistol;
  std::int32_t shotPower = 0;
  VictomType victomType = VictomType::Generic;
  bool autoPickupCoins = false;
  bool playerJumping = false;
  bool bonusBulletsActive = false;
};

// The shot record handed to a hit target. It belongs to its sender; a target writes only
// `countedAccuracy`, so one record handed to several targets counts one accurate hit.
struct OnShotParameters {
  engine::Vector3 point{0.0f};
  engine::Vector3 direction{0.0f};
  // Explosions only: from the explosion's centre to the target's position.
  float disatance = 0.0f;
  float damage = 1.0f;
  bool countAccuracy = true;
  bool countedAccuracy = false;
  DamageType damageType = DamageType::Bullet;
  // Shared by the hits of one magazine of the hero's gun; -1 for other shots.
  std::int32_t sprayID = -1;
  bool chainReaction = false;
  WeaponType weaponType = WeaponType::None;
  // The target's 1-based rank along a penetrating shot.
  std::int32_t shotPower = 1;
  bool autoPickupCoins = false;
  bool jumping = false;
  bool running = false;
  bool bonusBulletsActive = false;
};

// What a Shootable offers the shooters that pick targets.
struct TargetType {
  bool shootable = false;
  bool target = false;
  bool priorityTarget = false;
};

void RegisterDamageTypes();

}  // namespace game
