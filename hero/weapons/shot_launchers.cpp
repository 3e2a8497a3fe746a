/*
 * Hands the data of one shot to the component that carries it out. Each function looks up a single
 * component on the spawned object, or resolves the anchor reference, and makes its call only when
 * that succeeds. Otherwise it returns silently, so a caller gets no sign that nothing was
 * launched. No state is kept here between calls.
 */
#include "hero/weapons/shot_launchers.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"
#include "hero/projectiles/ballistic.h"
#include "hero/projectiles/bullet_tracer.h"
#include "hero/projectiles/bullet_tracer_anchor.h"
#include "hero/projectiles/player_bullet.h"
#include "hero/weapons/player_shooting.h"

namespace game::ShotLaunchers {

void Launch(engine::GameObject& shell, const BallisticLaunch& launch) {
  if (auto* ballistic = shell.GetComponent<Ballistic>()) {
    ballistic->Launch(launch.target, launch.shootable, launch.sprayID, launch.weaponType, launch.shooter,
                      launch.timeSinceLaunch, launch.autoPickupCoins, launch.jumped);
  }
}

void LaunchAndExplode(engine::GameObject& shell, const BallisticLaunch& launch) {
  if (auto* ballistic = shell.GetComponent<Ballistic>()) {
    ballistic->Launch(launch.target, launch.shootable, launch.sprayID, launch.weaponType, launch.shooter,
                      launch.timeSinceLaunch, launch.autoPickupCoins, launch.jumped);
    // Explode comes after Launch on the same component, so the shell has been given its target,
    // shooter and weapon before it goes off.
    ballistic->Explode();
  }
}

void LaunchBullet(engine::GameObject& bullet, const BulletLaunch& launch) {
  if (auto* travelling = bullet.GetComponent<PlayerBullet>()) {
    // The arguments are positional, and damage, radius and force are neighbouring floats, so a
    // swapped pair would still compile.
    travelling->LaunchBullet(launch.target, launch.shootable, launch.sprayID, launch.weaponType, launch.damage,
                             launch.bulletRadius, launch.bulletForce, launch.shooter, launch.spread,
                             launch.timeSinceLaunch, launch.autoPickupCoins, launch.jumped);
  }
}

void SpawnTracer(engine::GameObject& tracer, const engine::Ref<BulletTracerAnchor>& anchor, const engine::Vector3& end,
                 float timeSinceShot) {
  // Only a missing BulletTracer skips the call; an anchor that is gone is passed on as null.
  if (auto* line = tracer.GetComponent<BulletTracer>()) line->SpawnTracer(Live(anchor), end, timeSinceShot);
}

void SpawnTracer(engine::GameObject& tracer, const engine::Vector3& start, const engine::Vector3& end,
                 float timeSinceShot) {
  if (auto* line = tracer.GetComponent<BulletTracer>()) line->SpawnTracer(start, end, timeSinceShot);
}

void SetAnchorActive(const engine::Ref<BulletTracerAnchor>& anchor, bool active) {
  if (BulletTracerAnchor* a = Live(anchor)) a->SetAnchorActive(active);
}

void MoveAnchor(const engine::Ref<BulletTracerAnchor>& anchor, const engine::Vector3& position) {
  if (BulletTracerAnchor* a = Live(anchor)) a->transform()->SetPosition(position);
}

}  // namespace game::ShotLaunchers
