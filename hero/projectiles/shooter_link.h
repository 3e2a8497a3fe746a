#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/weapons/weapon_types.h"

namespace engine {
class Behaviour;
class Camera;
class GameObject;
struct Ray;
struct RaycastHit;
}  // namespace engine

namespace game {

class Shootable;

// One instant hit as a travelling bullet hands it to the hero's hit delivery.
struct InstantRayHit {
  const engine::RaycastHit* hit = nullptr;
  const engine::Ray* ray = nullptr;
  Shootable* shootable = nullptr;
  std::int32_t shotCount = 1;
  const engine::GameObject* bulletTracer = nullptr;
  float damage = 1.0f;
  float weaponForce = 0.0f;
  WeaponType weaponType = WeaponType::None;
  engine::Vector3 origin{0.0f};
  const engine::GameObject* screenHitEffect = nullptr;
  engine::Vector3 screenHitPosition{0.0f};
  float timeSinceShot = 0.0f;
  bool autoPickupCoins = false;
  bool jumped = false;
  bool bonusShot = false;
};

// What a projectile asks of the hero's shooting component that fired it. The shooting component
// fills the entries it answers when its class registers; an entry left empty gets the answer of a
// shooter that has none of it (no hero time, no bonus bullets, the main camera, no hits), so the
// projectiles build and run with or without it.
struct ShooterLink {
  bool (*heroTimeActive)(const engine::Behaviour& shooter) = nullptr;
  bool (*bonusBulletsActive)(const engine::Behaviour& shooter) = nullptr;
  engine::Camera* (*camera)(const engine::Behaviour& shooter) = nullptr;
  // Appends the hits to try along the ray, in order; updates the best-guess distance.
  void (*getRayHitsList)(engine::Behaviour& shooter, std::vector<engine::RaycastHit>& hits, float& bestGuessDistance,
                         const engine::Ray& ray, float length, float autoAimRadius, float spread,
                         bool powerWeapon) = nullptr;
  // Delivers the hit; answers whether it was accurate.
  bool (*shootInstantRay)(engine::Behaviour& shooter, const InstantRayHit& hit) = nullptr;

  [[nodiscard]] static ShooterLink& Get();

  [[nodiscard]] static bool HeroTimeActive(const engine::Behaviour* shooter);
  [[nodiscard]] static bool BonusBulletsActive(const engine::Behaviour* shooter);
  [[nodiscard]] static engine::Camera* Camera(const engine::Behaviour* shooter);
  static void GetRayHitsList(engine::Behaviour* shooter, std::vector<engine::RaycastHit>& hits,
                             float& bestGuessDistance, const engine::Ray& ray, float length, float autoAimRadius,
                             float spread, bool powerWeapon);
  [[nodiscard]] static bool ShootInstantRay(engine::Behaviour* shooter, const InstantRayHit& hit);
};

}  // namespace game
