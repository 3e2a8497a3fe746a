/*
 * Moves a launched round each physics step along a straight path with a parabolic height added.
 * LaunchSpecific derives the arc from velocity and flightTime, so both must be set by then.
 * FixedUpdate either homes on the last known target position and detonates there, or follows the
 * launch velocity until lifeTime runs out.
 */
#include "hero/projectiles/grenade_round.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "hero/combat/shootable.h"
#include "hero/projectiles/explosion.h"

namespace game {

void GrenadeRound::LaunchSpecific(engine::Vector3, std::int32_t, WeaponType) {
  // A round that homed in last time left its collider off on arrival; a reused one must collide.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
  lifeTime = maxLifeTime;
  const float speedNow = glm::length(velocity);
  // The vertical share of the direction, from 0 to 1, flattens the arc of steep shots: velocity
  // (0, 3, 4) gives 0.6, which leaves 40% of the height.
  const float upward = speedNow > 0.0f ? std::abs(velocity.y / speedNow) : 0.0f;
  arcHeight = flightTime * arcHeightFactor * (1.0f - upward);
  const Shootable* aimed = Live(shootableTarget);
  predictPositionOnShoot = aimed && aimed->predictPositionOnShoot;
  UpdateSeekableVariables();
}

void GrenadeRound::UpdateSeekableVariables() {
  // When the target is gone the last position stays, so the round still has a place to fly to.
  if (const Shootable* aimed = Live(shootableTarget)) lastKnownShootablePosition = aimed->transform()->position();
}

void GrenadeRound::FixedUpdate() {
  if (!launched) return;
  UpdateSeekableVariables();
  UpdateFullCollision();
  const float elapsed = TimeSinceLaunch();
  const float t = elapsed * inverseFlightTime;
  const float s = 2.0f * t - 1.0f;
  if (predictPositionOnShoot) {
    const float e = std::clamp(t, 0.0f, 1.0f);
    const float over = std::min(s, 1.0f);
    // With s going from -1 to 1, the height is 0 at launch, full at half time and 0 on arrival; t
    // = 0.25 gives s = -0.5 and 75% of arcHeight.
    const float height = (1.0f - over * over) * arcHeight;
    MoveTo(launchPosition + (lastKnownShootablePosition - launchPosition) * e + engine::Vector3(0.0f, height, 0.0f));
    if (t >= 1.0f) {
      if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
      if (Explosion* explosion = Explode()) explosion->InitiateExplosion(0.0f);
      // Leaving here keeps the lifetime check from calling Explode a second time.
      return;
    }
  } else {
    // Nothing is clamped here, so past t = 1 the term turns negative and pulls the round down: t =
    // 1.5 gives -3 times arcHeight.
    const float height = (1.0f - s * s) * arcHeight;
    MoveTo(launchPosition + velocity * elapsed + engine::Vector3(0.0f, height, 0.0f));
  }
  lifeTime -= engine::Time::fixedDeltaTime();
  if (lifeTime < 0.0f) Explode();
}

void RegisterGrenadeRoundClass() {
  engine::ClassDB::Class<GrenadeRound, Ballistic>("GrenadeRound")
      .Field("arcHeightFactor", &GrenadeRound::arcHeightFactor)
      .Field("maxLifeTime", &GrenadeRound::maxLifeTime)
      .Method("UpdateSeekableVariables", &GrenadeRound::UpdateSeekableVariables);
}

}  // namespace game
