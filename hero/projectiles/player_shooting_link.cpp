/*
 * Fills the function slots of ShooterLink so that projectiles can use a PlayerShooting while
 * holding only an engine::Behaviour. Each lambda casts the shooter and forwards the call; a
 * shooter of another type yields false, null or no change. LinkPlayerShooting has to run before
 * projectiles rely on these slots.
 */
#include "engine/core/component.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/utilities/live.h"
#include "hero/projectiles/shooter_link.h"
#include "hero/weapons/player_shooting.h"

namespace game {
namespace {

// The pointer form of dynamic_cast returns null on a mismatch instead of throwing, so callers test
// the result.
const PlayerShooting* Shooting(const engine::Behaviour& shooter) { return dynamic_cast<const PlayerShooting*>(&shooter); }
PlayerShooting* Shooting(engine::Behaviour& shooter) { return dynamic_cast<PlayerShooting*>(&shooter); }

}  // namespace

void LinkPlayerShooting() {
  ShooterLink& link = ShooterLink::Get();
  link.heroTimeActive = [](const engine::Behaviour& shooter) {
    const PlayerShooting* shooting = Shooting(shooter);
    return shooting && shooting->HeroTimeActive();
  };
  link.bonusBulletsActive = [](const engine::Behaviour& shooter) {
    const PlayerShooting* shooting = Shooting(shooter);
    return shooting && shooting->BonusBulletsActive();
  };
  link.camera = [](const engine::Behaviour& shooter) -> engine::Camera* {
    const PlayerShooting* shooting = Shooting(shooter);
    return shooting ? Live(shooting->cam) : nullptr;
  };
  link.getRayHitsList = [](engine::Behaviour& shooter, std::vector<engine::RaycastHit>& hits, float& bestGuessDistance,
                           const engine::Ray& ray, float length, float autoAimRadius, float spread, bool powerWeapon) {
    // On a mismatch both outputs keep the caller's values, which is why PlayerBullet clears its
    // list and distance beforehand.
    if (PlayerShooting* shooting = Shooting(shooter))
      shooting->GetRayHitsList(hits, bestGuessDistance, ray, length, autoAimRadius, spread, powerWeapon);
  };
  link.shootInstantRay = [](engine::Behaviour& shooter, const InstantRayHit& hit) {
    PlayerShooting* shooting = Shooting(shooter);
    // The hit and the ray are dereferenced below and so are required, while the Shootable is
    // passed on as a pointer.
    if (!shooting || !hit.hit || !hit.ray) return false;
    bool accurate = false;
    shooting->ShootInstantRay(*hit.hit, *hit.ray, hit.shootable, hit.shotCount, hit.bulletTracer, hit.damage,
                              hit.weaponForce, hit.weaponType, hit.origin, hit.screenHitEffect, hit.screenHitPosition,
                              hit.timeSinceShot, hit.autoPickupCoins, hit.jumped, hit.bonusShot, accurate);
    return accurate;
  };
}

}  // namespace game
