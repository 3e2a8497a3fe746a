/*
 * Moves a rocket each physics step along a straight path with a sine wobble on top. LaunchSpecific
 * reads the target's flags and rolls the wobble from flightTime, which must be set by then.
 * FixedUpdate tracks the target, places the rocket and, if one of the arrival modes applies,
 * detonates it at the end of the path.
 */
#include "hero/projectiles/rocket.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/utilities/live.h"
#include "hero/combat/shootable.h"
#include "hero/projectiles/explosion.h"

namespace game {

void Rocket::LaunchSpecific(engine::Vector3, std::int32_t, WeaponType) {
  // FixedUpdate turns the collider off on arrival, so a reused rocket needs it back on.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
  const Shootable* aimed = Live(shootableTarget);
  seeking = aimed && aimed->seekable;
  predictPositionOnShoot = aimed && aimed->predictPositionOnShoot;
  UpdateSeekableVariables();
  const float range = maxFlightCrazyness - minFlightCrazyness;
  // The noise is the number of half waves over the whole flight. Scaling by flightTime keeps the
  // wobble rate the same for short and long flights: limits 5 and 10, a roll of 0.5 and 2 seconds
  // give 15.
  yNoise = flightTime * (minFlightCrazyness + range * engine::Random::value());
  xNoise = flightTime * (minFlightCrazyness + range * engine::Random::value());
  // A negative value mirrors the wobble on that axis.
  if (engine::Random::value() > 0.5f) yNoise = -yNoise;
  if (engine::Random::value() > 0.5f) xNoise = -xNoise;
}

void Rocket::UpdateSeekableVariables() {
  if (const Shootable* aimed = Live(shootableTarget)) lastKnownShootablePosition = aimed->transform()->position();
}

void Rocket::FixedUpdate() {
  if (!launched) return;
  UpdateSeekableVariables();
  UpdateFullCollision();
  const float e = TimeSinceLaunch();
  const float t = e * inverseFlightTime;
  // A seeking rocket stops at the target, while the other path is not clamped and continues past t
  // = 1.
  const engine::Vector3 path = seeking ? launchPosition + (lastKnownShootablePosition - launchPosition) *
                                                              std::clamp(t, 0.0f, 1.0f)
                                       : launchPosition + velocity * e;
  constexpr float kPi = std::numbers::pi_v<float>;
  // The last factor fades the wobble: full at launch, half at t = 0.5 and zero at t = 1, so the
  // arrival point is exact.
  const engine::Vector3 wobble = engine::Vector3(CrazynessAmplitudeX * std::sin(xNoise * kPi * t),
                                                 CrazynessAmplitudeY * std::sin(yNoise * kPi * t), 0.0f) *
                                 std::min(std::abs(t - 1.0f), 1.0f);
  MoveTo(path + wobble);
  if (t >= 1.0f && (explodeOnTarget || seeking || predictPositionOnShoot)) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (seeking || predictPositionOnShoot) {
      // Without seeking, the path followed the launch velocity and may end beside a target that
      // moved. Body and transform are both set before Explode runs.
      if (engine::Rigidbody* body = Body()) body->SetPosition(lastKnownShootablePosition);
      transform()->SetPosition(lastKnownShootablePosition);
    }
    // A delay of 0 replaces the effect's own scheduled detonation with an immediate one.
    if (Explosion* explosion = Explode()) explosion->InitiateExplosion(0.0f);
  }
}

void RegisterRocketClass() {
  using R = Rocket;
  engine::ClassDB::Class<R, Ballistic>("Rocket")
      .Field("maxFlightCrazyness", &R::maxFlightCrazyness)
      .Field("minFlightCrazyness", &R::minFlightCrazyness)
      .Field("CrazynessAmplitudeX", &R::CrazynessAmplitudeX)
      .Field("CrazynessAmplitudeY", &R::CrazynessAmplitudeY)
      .Field("explodeOnTarget", &R::explodeOnTarget)
      .Method("UpdateSeekableVariables", &R::UpdateSeekableVariables);
}

}  // namespace game
