/*
 * Loads the project's source content into a test world and checks that the projectile templates
 * can be found by path and carry the components the game code looks for. The explosion is looked
 * up first because the three explosive projectiles are compared with it.
 */
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/content_loader.h"
#include "hero/projectiles/explosion.h"
#include "hero/projectiles/grenade.h"
#include "hero/projectiles/grenade_round.h"
#include "hero/projectiles/player_bullet.h"
#include "hero/projectiles/rocket.h"
#include "hero/projectiles/shared_bullet_tracer.h"
#include "hero/weapons/trajectory_line.h"
#include "projectile_fixture.h"

namespace {

struct ProjectileTemplatesTest : hero_testing::HeroFixture {};

const engine::GameObject* Load(const char* name) { return engine::Resources::Load<engine::GameObject>(name); }

TEST_F(ProjectileTemplatesTest, TheEmbeddedTemplatesCarryTheirProjectilesAndExplosions) {
  ASSERT_TRUE(engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT));
  const engine::GameObject* explosion = Load("Projectiles/Explosion");
  ASSERT_NE(explosion, nullptr);
  ASSERT_NE(explosion->GetComponent<game::Explosion>(), nullptr);
  for (const char* name : {"Projectiles/Rocket", "Projectiles/GrenadeRound", "Projectiles/HandGrenade"}) {
    SCOPED_TRACE(name);
    const engine::GameObject* projectile = Load(name);
    ASSERT_NE(projectile, nullptr);
    // Asking for the base class also finds a derived component such as Rocket. A template has to
    // carry one of the two kinds, and the check below reads the effect from whichever is present.
    const game::Ballistic* ballistic = projectile->GetComponent<game::Ballistic>();
    const game::Grenade* grenade = projectile->GetComponent<game::Grenade>();
    ASSERT_TRUE(ballistic || grenade);
    // Compares pointers: the effect has to be the loaded explosion template itself, not a
    // lookalike.
    EXPECT_EQ(ballistic ? ballistic->explosionEffect.Get() : grenade->explosionEffect.Get(), explosion);
  }
  ASSERT_NE(Load("Projectiles/PlayerBullet"), nullptr);
  EXPECT_NE(Load("Projectiles/PlayerBullet")->GetComponent<game::PlayerBullet>(), nullptr);
  ASSERT_NE(Load("Projectiles/TrajectoryLine"), nullptr);
  EXPECT_NE(Load("Projectiles/TrajectoryLine")->GetComponent<game::TrajectoryLine>(), nullptr);
  ASSERT_NE(Load("SharedParticles/BulletTracer"), nullptr);
  EXPECT_NE(Load("SharedParticles/BulletTracer")->GetComponent<game::SharedBulletTracer>(), nullptr);
  // A reference that fails to resolve may only be logged, so the log has to stay empty of errors
  // and warnings too.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
