/*
 * Checks that projectiles work with the hero's real PlayerShooting, passed to them at launch as
 * their shooter. One test follows a bullet until its damage reaches the enemy's health; the other
 * compares two shells launched before and after hero time is switched on. The shooter has to be
 * made first, since both launches take it as an argument.
 */
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/projectiles/ballistic.h"
#include "hero/projectiles/player_bullet.h"
#include "hero/weapons/player_shooting.h"
#include "tests/hero/weapons/shooting_fixture.h"

namespace {

using engine::Vector3;

// Projectiles fired by the hero's own shooting ask it for hero time and for the hit search and
// delivery at impact.
struct PlayerShootingLinkTest : hero_testing::ShootingFixture {
  engine::GameObject* ProjectileTemplate(bool bullet) {
    engine::GameObject* templ = Template(bullet ? "Bullet" : "Shell");
    auto* body = templ->AddComponent<engine::Rigidbody>();
    // A kinematic body is not pushed by forces or contacts, so the projectile's own component
    // decides its path.
    body->isKinematic = true;
    body->useGravity = false;
    game::Ballistic* projectile = bullet ? templ->AddComponent<game::PlayerBullet>() : templ->AddComponent<game::Ballistic>();
    projectile->speed = 100.0f;
    // The cast holds because the same flag chose PlayerBullet one line earlier.
    if (bullet) static_cast<game::PlayerBullet*>(projectile)->autoAimRadius = 1.0f;
    return templ;
  }
  engine::GameObject* Spawn(engine::GameObject* templ) {
    return game::ObjectPoolManager::InstantiatePooled(templ, {0, 1, 0}, engine::Quaternion(1, 0, 0, 0));
  }
};

TEST_F(PlayerShootingLinkTest, ABulletDeliversItsHitThroughTheHerosShooting) {
  game::PlayerShooting* shooting = MakeShooter(GunTemplate("Pistol"));
  engine::GameObject* enemy = MakeTarget("Enemy", 10.0f, {{"Body", game::VictomType::Generic}});
  engine::GameObject* body = enemy->transform()->children()[0]->gameObject();
  body->SetLayer(kEnemy);
  // The body sits level with the spawn point, ten units ahead. At speed 100 the bullet covers that
  // in about 0.1 s.
  body->transform()->SetPosition({0, 1, 10});
  body->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  Frame(kTick);

  auto* bullet = Spawn(ProjectileTemplate(true))->GetComponent<game::PlayerBullet>();
  bullet->LaunchBullet({0, 1, 10}, body->GetComponent<game::Shootable>(), 1, game::WeaponType::Pistol, 3.0f, 0.2f,
                       5.0f, shooting, 0.0f, 0.0f, true, false);
  Frames(30, kTick);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  // The 3.0f passed to LaunchBullet comes off once: 10 - 3 = 7. A second delivery would leave 4.
  EXPECT_FLOAT_EQ(enemy->GetComponent<game::Health>()->health, 7.0f);
}

TEST_F(PlayerShootingLinkTest, AShellFiredInHeroTimeFliesSlower) {
  game::PlayerShooting* shooting = MakeShooter(GunTemplate("Launcher"));
  engine::GameObject* templ = ProjectileTemplate(false);
  auto* normal = Spawn(templ)->GetComponent<game::Ballistic>();
  normal->Launch({0, 1, 50}, nullptr, 1, game::WeaponType::GrenadeLauncher, shooting, 0.0f, true, false);
  shooting->ActivateHeroTime();
  // The first shell is still out, so the pool must supply another instance; sharing one would
  // overwrite the value being compared.
  auto* slowed = Spawn(templ)->GetComponent<game::Ballistic>();
  slowed->Launch({0, 1, 50}, nullptr, 1, game::WeaponType::GrenadeLauncher, shooting, 0.0f, true, false);
  // Template and arguments are identical, so the factor of 0.75 can come from hero time alone.
  EXPECT_FLOAT_EQ(slowed->inverseSpeed, normal->inverseSpeed * 0.75f);
}

}  // namespace
