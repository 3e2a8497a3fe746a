/*
 * Checks how Ballistic plans a flight at Launch() and hands its flags to an explosion, and how
 * PlayerBullet adjusts its aim and ends its flight. The table kLaunches drives one parameterised
 * test of the plan; the other tests cover late shots, degenerate geometry, a single Explode() per
 * launch and the bullet's outcomes. Hero, shooter and targets come from ProjectileFixture, and
 * pooled projectiles are launched after they are handed out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/projectiles/ballistic.h"
#include "hero/projectiles/explosion.h"
#include "hero/projectiles/player_bullet.h"
#include "projectile_fixture.h"

namespace {

using engine::Vector3;
using game::Ballistic;
using game::PlayerBullet;
using game::WeaponType;
using hero_testing::HeardLog;

// Checks each component on its own, so one infinite or NaN coordinate is enough to fail.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One launch from the origin with the plan it must give. Distance over speed is the starting
// point: 4 units at speed 1 take 4 s, and the same flight in hero time takes 4 x 0.75 = 3 s. A
// long flight is shortened: 16 units at speed 2 would be 8 s but are expected to take 6.
struct LaunchCase {
  const char* name;
  float speed;
  Vector3 target;
  bool heroTime;
  float heroVelocityX;
  // The target's body: none when `targetBody` is false.
  bool targetBody;
  // Prediction needs the target's body as well: the last row sets this without a body and keeps
  // both its target and its plain 4 / 2 = 2 s.
  bool predicts;
  Vector3 targetVelocity;
  float timeSinceLaunch;
  // A predicting target is met where the depths agree. At depth 4, coming closer at 2 against a
  // projectile speed of 2, that is 4 / (2 + 2) = 1 s.
  float flightTime;     // expected
  // The target moved by its velocity over the flight: {0, 0, 4} plus 1 s of {0, 1, -2} is {0, 1,
  // 2}. Without prediction, and with the hero running right, just x is led: 2 + 1 x 2.828427 =
  // 4.828427, while y and z stay at 0 and 2.
  Vector3 finalTarget;  // expected
};

// googletest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const LaunchCase& c) { return os << c.name; }

// Launched from the origin.
constexpr LaunchCase kLaunches[] = {
    {"FourSecondsOfTravelStay", 1.0f, {4, 0, 0}, false, 0, false, false, {}, 0, 4.0f, {4, 0, 0}},
    {"EightSecondsOfTravelTakeSix", 2.0f, {0, 16, 0}, false, 0, false, false, {}, 0, 6.0f, {0, 16, 0}},
    {"HeroTimeFliesWithThreeQuartersOfTheInverseSpeed", 1.0f, {4, 0, 0}, true, 0, false, false, {}, 0, 3.0f, {4, 0, 0}},
    {"APredictingTargetIsMetAtItsDepth", 2.0f, {0, 0, 4}, false, 0, true, true, {0, 1, -2}, 0, 1.0f, {0, 1, 2}},
    {"ABodyIsLedOnXWhileTheHeroRunsRight", 1.0f, {2, 0, 2}, false, 3.0f, true, false, {1, 1, 1}, 0,
     2.828427f, {4.828427f, 0, 2}},
    {"ABodyIsNotLedWhileTheHeroStands", 1.0f, {2, 0, 2}, false, 0.0f, true, false, {1, 1, 1}, 0, 2.828427f, {2, 0, 2}},
    {"APredictingTargetWithoutABodyIsNotLed", 2.0f, {0, 0, 4}, false, 0, false, true, {}, 0, 2.0f, {0, 0, 4}},
};

struct BallisticLaunchTest : hero_testing::ProjectileFixture, testing::WithParamInterface<LaunchCase> {
  // The body is kinematic and has no gravity, so the frame that runs before Launch() leaves the
  // projectile at the origin, from which the table's distances are measured.
  Ballistic* MakeProjectile(float speed) {
    return Make("Projectile", [speed](engine::GameObject& o) {
             auto* body = o.AddComponent<engine::Rigidbody>();
             body->isKinematic = true;
             body->useGravity = false;
             o.AddComponent<Ballistic>()->speed = speed;
           })->GetComponent<Ballistic>();
  }
};

TEST_P(BallisticLaunchTest, PlansTheFlight) {
  const LaunchCase& c = GetParam();
  shooter->heroTime = c.heroTime;
  // The hero's body is made non-kinematic before it gets its velocity; whether a target with a
  // body is led on x depends on that velocity.
  hero->GetComponent<engine::Rigidbody>()->isKinematic = false;
  hero->GetComponent<engine::Rigidbody>()->SetVelocity({c.heroVelocityX, 0, 0});
  game::Shootable* target = MakeShootable("Target", c.target, 10.0f, c.targetBody);
  target->predictPositionOnShoot = c.predicts;
  if (c.targetBody) target->rigidbodyNode->SetVelocity(c.targetVelocity);
  Ballistic* projectile = MakeProjectile(c.speed);
  Frame();

  projectile->Launch(c.target, target, 7, WeaponType::Bazooka, shooter, c.timeSinceLaunch, true, true);

  EXPECT_NEAR(projectile->flightTime, c.flightTime, 1e-4f);
  // The inverse is stored separately, so it has to agree with the flight time after every
  // adjustment, such as the one for hero time.
  EXPECT_NEAR(projectile->inverseFlightTime * projectile->flightTime, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(projectile->target - c.finalTarget), 0.0f, 1e-4f);
  // The launch point is the origin, so velocity times flight time must equal the planned target
  // itself. This ties the velocity to the led target rather than to the one passed in.
  EXPECT_NEAR(glm::length(projectile->velocity * projectile->flightTime - projectile->target), 0.0f, 1e-4f);
  EXPECT_TRUE(projectile->canExplode);
  EXPECT_EQ(projectile->sprayId, 7);
  EXPECT_EQ(projectile->weaponType, WeaponType::Bazooka);
  EXPECT_TRUE(projectile->jumped);
  EXPECT_TRUE(projectile->autoPickupCoins);
}

// googletest accepts only letters, digits and underscores in these names, and they must be unique,
// so a new row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Launches, BallisticLaunchTest, testing::ValuesIn(kLaunches),
                         [](const auto& info) { return std::string(info.param.name); });

struct BallisticTest : hero_testing::ProjectileFixture {};

TEST_F(BallisticTest, AShotFiredLateInItsFrameStartsPartWay) {
  auto* projectile = Make("Projectile", [](engine::GameObject& o) {
                       o.AddComponent<Ballistic>()->speed = 1.0f;
                     })->GetComponent<Ballistic>();
  Frame();
  projectile->Launch({4, 0, 0}, nullptr, 0, WeaponType::Bazooka, shooter, 0.25f, false, false);
  // The launch time is set back by the 0.25 s already gone, so a flight of 4 s counted from it is
  // a sixteenth done at the moment of launch.
  EXPECT_NEAR(projectile->launchTime, engine::Time::time() - 0.25f, 1e-5f);
}

// Launches that would divide by zero or by a meeting time that never comes keep finite values.
TEST_F(BallisticTest, DegenerateLaunchesStayFinite) {
  struct Degenerate {
    const char* name;
    Vector3 target;
    Vector3 targetVelocity;
  };
  // The first row has no distance at all and the second no depth and no motion in depth. In the
  // last two the target moves away at 1 and at 5 against a projectile speed of 1, so the closing
  // speed is 0 or -4 and a plain division would give an infinite time or 4 / -4 = -1 s.
  const Degenerate cases[] = {
      {"AtItsOwnPosition", {0, 0, 0}, {0, 0, 0}},
      {"AtItsDepthNotMovingInDepth", {3, 0, 0}, {0, 1, 0}},
      {"KeepingPaceInDepth", {0, 0, 4}, {0, 0, 1}},
      {"OutrunningItInDepth", {0, 0, 4}, {0, 0, 5}},
  };
  for (const Degenerate& c : cases) {
    SCOPED_TRACE(c.name);
    game::Shootable* target = MakeShootable("Target", c.target, 10.0f, true);
    target->predictPositionOnShoot = true;
    target->rigidbodyNode->SetVelocity(c.targetVelocity);
    auto* projectile = Make("Projectile", [](engine::GameObject& o) {
                         o.AddComponent<Ballistic>()->speed = 1.0f;
                       })->GetComponent<Ballistic>();
    projectile->Launch(c.target, target, 0, WeaponType::Bazooka, shooter, 0.0f, false, false);
    // Being finite is not enough: a meeting time of -1 s is finite too, so the sign is checked as
    // well.
    EXPECT_TRUE(std::isfinite(projectile->flightTime) && projectile->flightTime > 0.0f);
    EXPECT_TRUE(std::isfinite(projectile->inverseFlightTime));
    EXPECT_TRUE(Finite(projectile->velocity));
    EXPECT_TRUE(Finite(projectile->target));
    // Turning a vector by the rotation brings out a NaN in it, which is what normalising a zero
    // direction could leave behind.
    EXPECT_TRUE(Finite(projectile->transform()->rotation() * Vector3(0, 0, 1)));
  }
}

TEST_F(BallisticTest, ExplodesOnceWithTheShotsFlags) {
  engine::GameObject* effect = Template("Blast");
  effect->AddComponent<game::Explosion>();
  engine::GameObject* projectileTemplate = Template("Rocket");
  projectileTemplate->AddComponent<Ballistic>()->speed = 1.0f;
  projectileTemplate->GetComponent<Ballistic>()->explosionEffect = effect;
  engine::GameObject* spawned =
      game::ObjectPoolManager::InstantiatePooled(projectileTemplate, {1, 2, 3}, engine::Quaternion(1, 0, 0, 0));
  auto* projectile = spawned->GetComponent<Ballistic>();
  // The bonus state belongs to the shooter and not to the launch arguments, yet the explosion must
  // show it in bonusBulletsActive.
  shooter->bonusBullets = true;
  projectile->Launch({5, 2, 3}, nullptr, 4, WeaponType::Bazooka, shooter, 0.0f, true, true);

  game::Explosion* explosion = projectile->Explode();
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->sprayId, 4);
  EXPECT_EQ(explosion->weaponType, WeaponType::Bazooka);
  EXPECT_TRUE(explosion->autoPickupCoins);
  EXPECT_TRUE(explosion->jumping);
  EXPECT_TRUE(explosion->bonusBulletsActive);
  EXPECT_TRUE(explosion->countTowardAccuracy);
  // The blast appears where the projectile is when Explode() is called, {1, 2, 3}, and not at the
  // target {5, 2, 3} it was flying to.
  EXPECT_NEAR(glm::length(explosion->transform()->position() - Vector3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_FALSE(spawned->activeSelf());
  // The first call has switched the projectile off, and a second one must give null, so callers
  // have to allow for that result.
  EXPECT_EQ(projectile->Explode(), nullptr);
}

// A bullet flies from the hero's side toward a target 10 units into the screen.
struct PlayerBulletTest : hero_testing::ProjectileFixture {
  // The speed of 100 is the base against which the depth test measures its faster bullet. The
  // effect is a bare template, since the tests only count how many the pool has handed out.
  PlayerBulletTest() {
    effect = Template("BulletHit");
    engine::GameObject* templ = Template("Bullet");
    auto* body = templ->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* bullet = templ->AddComponent<PlayerBullet>();
    bullet->speed = 100.0f;
    bullet->autoAimRadius = 1.0f;
    bullet->explosionEffect = effect;
    bulletTemplate = templ;
  }

  // Takes a bullet from the pool at the origin and launches it at `at`; `target` may be null for a
  // shot that hits nothing. The 3.0f is the damage a hit takes off, and the 0.2f is the radius
  // that the depth test expects to be scaled.
  PlayerBullet* Fire(game::Shootable* target, Vector3 at) {
    engine::GameObject* spawned =
        game::ObjectPoolManager::InstantiatePooled(bulletTemplate, {0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    auto* bullet = spawned->GetComponent<PlayerBullet>();
    bullet->LaunchBullet(at, target, 1, WeaponType::Pistol, 3.0f, 0.2f, 5.0f, shooter, 0.0f, 0.0f, true, false);
    return bullet;
  }

  engine::GameObject* effect = nullptr;
  engine::GameObject* bulletTemplate = nullptr;
};

TEST_F(PlayerBulletTest, OutcomesAtTheEndOfTheFlight) {
  struct Outcome {
    const char* name;
    bool shootable;
    bool accurate;
    bool aceReset;
    bool exploded;
  };
  const Outcome cases[] = {
      {"AnAccurateHitLeavesQuietly", true, true, false, false},
      {"AShootableHitWithoutAccuracyResetsAce", true, false, true, false},
      {"NothingHitExplodesItsEffect", false, false, true, true},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.name);
    game::Shootable* target = nullptr;
    if (c.shootable) {
      target = MakeShootable("Target", {0, 0, 10});
      target->countTowardsAccuracy = c.accurate;
    }
    Frame();
    // Queued afresh in each round, because a round that resets ace would otherwise leave nothing
    // for the next one to detect.
    QueueAce();
    PlayerBullet* bullet = Fire(target, {0, 0, 10});
    // Taken after the shot and before its flight, so the comparison sees just what this bullet's
    // end adds to the pool's count.
    const int effectsBefore = game::ObjectPoolManager::GetAllocatedCount(effect);
    Frames(30);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(!AceQueued(), c.aceReset);
    EXPECT_EQ(game::ObjectPoolManager::GetAllocatedCount(effect) > effectsBefore, c.exploded);
    if (target) {
      EXPECT_FLOAT_EQ(target->GetComponent<game::Health>()->health, 7.0f);
      // Every round puts its target at the same place, so the old one is switched off to keep it
      // out of the next bullet's way.
      target->gameObject()->SetActive(false);
    }
  }
}

TEST_F(PlayerBulletTest, StopsShortWhileTheHeroStandsAndFliesToTheTargetWhileHeRunsRight) {
  game::Shootable* target = MakeShootable("Target", {0, 0, 10});
  Frame();
  PlayerBullet* standing = Fire(target, {0, 0, 10});
  // The hero has no velocity yet, so the bullet's end is pulled in by c = -4, from depth 10 to 10
  // - 4 = 6.
  EXPECT_TRUE(standing->targetZAdjusted);
  // c = -0.3 x 10 - 1, toward the camera.
  EXPECT_NEAR(standing->target.z, 6.0f, 1e-4f);
  EXPECT_NEAR(standing->zRayLengthAdjustment, 16.0f, 1e-4f);

  auto* body = hero->GetComponent<engine::Rigidbody>();
  body->isKinematic = false;
  body->SetVelocity({2, 0, 0});
  // A second bullet is needed because the choice is made at launch from the hero's velocity at
  // that time; with the hero moving right at 2 the depth stays 10.
  PlayerBullet* running = Fire(target, {0, 0, 10});
  EXPECT_FALSE(running->targetZAdjusted);
  EXPECT_NEAR(running->target.z, 10.0f, 1e-4f);
}

TEST_F(PlayerBulletTest, DeeperTargetsGetALargerRadiusAndAFasterBullet) {
  Frame();
  // At depth 100 the radius grows by half, 1.5 x 0.2 = 0.3, and the speed rises from 100 to 130.
  PlayerBullet* bullet = Fire(nullptr, {0, 0, 100});
  EXPECT_NEAR(bullet->usedBulletRadius, 1.5f * 0.2f, 1e-5f);
  EXPECT_NEAR(bullet->inverseSpeedDefault, 1.0f / 130.0f, 1e-7f);
  EXPECT_FALSE(bullet->GetComponent<engine::Rigidbody>()->detectCollisions);
}

}  // namespace
