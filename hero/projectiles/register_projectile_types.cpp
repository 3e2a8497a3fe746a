/*
 * Gathers the registration of projectile, explosion, tracer and throw types behind a single call,
 * in an order that puts a base class ahead of its subclasses.
 */
#include "hero/projectiles/register_projectile_types.h"

#include "hero/projectiles/ballistic.h"
#include "hero/projectiles/ballistic_shell_parameters.h"
#include "hero/projectiles/bullet_tracer.h"
#include "hero/projectiles/explosion.h"
#include "hero/projectiles/grenade.h"
#include "hero/projectiles/grenade_round.h"
#include "hero/projectiles/player_bullet.h"
#include "hero/projectiles/rocket.h"
#include "hero/projectiles/shared_bullet_tracer.h"
#include "hero/weapons/players_grenade.h"
#include "hero/weapons/trajectory_line.h"

namespace game {

void RegisterProjectileTypes() {
  RegisterExplosionClasses();
  // PlayerBullet, GrenadeRound and Rocket name Ballistic as their base when they register, so it
  // goes before them.
  RegisterBallisticClass();
  RegisterPlayerBulletClass();
  RegisterGrenadeRoundClass();
  RegisterRocketClass();
  RegisterGrenadeClass();
  RegisterBulletTracerClasses();
  RegisterSharedBulletTracerClass();
  RegisterBallisticShellParametersRecord();
  RegisterTrajectoryLineClass();
  RegisterPlayersGrenadeClass();
}

}  // namespace game
