#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"
#include "hero/weapons/weapon_types.h"

namespace engine {
class Collider;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace game {

class AccuracyCounter;
class Health;
class Shootable;

// Area damage on an explosion effect. Each activation (creation, or the pool handing the effect out
// again) restores the per-use values and schedules one detonation shortly after; a spawner writes
// its own values after spawning, and may detonate at once. A detonation hits every collider in the
// inner radius, and those of the outer radius that no static geometry or blocker shields; each
// Health takes the damage once, through its Shootable with the largest multiplier.
class Explosion : public engine::Behaviour {
 public:
  enum class ExplosionAccuracyTallyType : std::int32_t { None = 0, Once = 1, All = 2 };

  // The delay from activation to the detonation, in game seconds.
  static constexpr float kActivationDelay = 0.01f;

  // Scene data.
  float explosionRadius = 0.0f;
  float definateExplosionRadius = 0.0f;
  float explosionForce = 0.0f;
  float upwardsModifier = 0.0f;
  std::int32_t damage = 0;
  engine::LayerMask hitLayers;
  WeaponType weaponType = WeaponType::None;
  bool defaultCountTowardsAccuracy = false;
  ExplosionAccuracyTallyType accuracyTallyType = ExplosionAccuracyTallyType::Once;

  // Per-use values written by spawners.
  std::int32_t sprayId = -1;
  WeaponType defaultWeaponType = WeaponType::None;
  bool autoPickupCoins = false;
  bool jumping = false;
  bool bonusBulletsActive = false;
  bool countTowardAccuracy = false;
  bool chainReaction = false;

  // Per-detonation lists, kept and reused.
  std::vector<std::pair<engine::Ref<Health>, engine::Ref<Shootable>>> shotObjects;
  std::vector<engine::Ref<Shootable>> shootables;
  std::vector<engine::Ref<Shootable>> hatsShot;
  std::vector<engine::Ref<engine::Rigidbody>> expodedRigidbody;
  OnShotParameters parameters;
  std::vector<engine::Ref<engine::Collider>> colliders;
  DamageType damageType = DamageType::Explosion;
  engine::Ref<AccuracyCounter> accuracyCounter;

  Explosion();

  void SetCountTowardsAccuracy(bool count) { countTowardAccuracy = count; }
  // Cancels a pending detonation; detonates after `delay` game seconds, or at once when it is 0 or less.
  void InitiateExplosion(float delay);
  void Explode();
  void SpawnedFromDeath();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] bool Shielded(const engine::Collider& collider, const engine::Vector3& centre);
  void AddShootable(Shootable& shootable, Health* health);
  [[nodiscard]] bool Hit(Shootable& shootable, float hitDamage, bool keepSprayAndCoins);

  // The Health of each entry of `shootables`, by position.
  std::vector<engine::Ref<Health>> shootableHealths_;
  // Query scratch, kept so that a detonation allocates nothing.
  std::vector<engine::Collider*> outer_;
  std::vector<engine::RaycastHit> rayHits_;
};

// Marks a collider that shields what lies behind it from the outer zone of every explosion.
class ExplosionBlocker final : public engine::Behaviour {};

void RegisterExplosionClasses();

}  // namespace game
