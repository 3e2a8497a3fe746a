#include "hero/weapons/shot_launchers.h"

namespace game::ShotLaunchers {

// The projectile classes are not part of the build yet: a launched shell or bullet stays where it
// was spawned, and tracers draw nothing.
void Launch(engine::GameObject& /*shell*/, const BallisticLaunch& /*launch*/) {}
void LaunchAndExplode(engine::GameObject& /*shell*/, const BallisticLaunch& /*launch*/) {}
void LaunchBullet(engine::GameObject& /*bullet*/, const BulletLaunch& /*launch*/) {}
void SpawnTracer(engine::GameObject& /*tracer*/, const engine::Ref<BulletTracerAnchor>& /*anchor*/,
                 const engine::Vector3& /*end*/, float /*timeSinceShot*/) {}
void SpawnTracer(engine::GameObject& /*tracer*/, const engine::Vector3& /*start*/, const engine::Vector3& /*end*/,
                 float /*timeSinceShot*/) {}
void SetAnchorActive(const engine::Ref<BulletTracerAnchor>& /*anchor*/, bool /*active*/) {}
void MoveAnchor(const engine::Ref<BulletTracerAnchor>& /*anchor*/, const engine::Vector3& /*position*/) {}

}  // namespace game::ShotLaunchers
