/*
 * Passes a projectile's questions about its shooter to the functions held in one shared table, and
 * answers with false, no hits or the main camera when the shooter or the entry is null.
 */
#include "hero/projectiles/shooter_link.h"

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace game {

// The table is built at the first call, so entries can be filled whatever order static objects are
// initialised in.
ShooterLink& ShooterLink::Get() {
  static ShooterLink link;
  return link;
}

bool ShooterLink::HeroTimeActive(const engine::Behaviour* shooter) {
  return shooter && Get().heroTimeActive && Get().heroTimeActive(*shooter);
}

bool ShooterLink::BonusBulletsActive(const engine::Behaviour* shooter) {
  return shooter && Get().bonusBulletsActive && Get().bonusBulletsActive(*shooter);
}

engine::Camera* ShooterLink::Camera(const engine::Behaviour* shooter) {
  if (shooter && Get().camera) {
    // A filled entry may still return null, which also leads to the main camera.
    if (engine::Camera* camera = Get().camera(*shooter)) return camera;
  }
  return engine::Camera::main();
}

void ShooterLink::GetRayHitsList(engine::Behaviour* shooter, std::vector<engine::RaycastHit>& hits,
                                 float& bestGuessDistance, const engine::Ray& ray, float length, float autoAimRadius,
                                 float spread, bool powerWeapon) {
  if (shooter && Get().getRayHitsList)
    Get().getRayHitsList(*shooter, hits, bestGuessDistance, ray, length, autoAimRadius, spread, powerWeapon);
}

bool ShooterLink::ShootInstantRay(engine::Behaviour* shooter, const InstantRayHit& hit) {
  return shooter && Get().shootInstantRay && Get().shootInstantRay(*shooter, hit);
}

}  // namespace game
