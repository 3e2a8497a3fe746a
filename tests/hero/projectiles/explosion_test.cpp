/*
 * Checks which targets an Explosion reaches, how its damage is shared out and what it reports to
 * accuracy and ace. Explosions come from the object pool: left alone they detonate within the next
 * frames, while tests that set flags do so first and then call InitiateExplosion(). What was hit
 * is read from the "OnShot" records in the shared log and from the targets' health.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "framework/pooling/object_pool_manager.h"
#include "hero/counters/stat_counter.h"
#include "hero/projectiles/explosion.h"
#include "projectile_fixture.h"

namespace {

using engine::Vector3;
using game::Explosion;
using game::WeaponType;
using hero_testing::HeardLog;

// All bits are set, so every layer is included and the mask does not decide any of the results
// here.
constexpr engine::LayerMask kEverything{-1};

// What stands between the explosion at the origin and a target on the +x axis.
enum class Between { Nothing, StaticWall, Blocker, Crate };

// With the target at x = 3, an inner radius of 4 hits it even through a wall. With an inner radius
// of 1 it lies in the outer shell, where a static wall or a blocker shields it but a crate does
// not.
struct BlastCase {
  const char* name;
  float inner;
  float outer;
  float targetX;
  Between between;
  // The target's own limit overrides the radii: with a limit of 2 a target at distance 3 is spared
  // although it lies within the inner radius of 4.
  float maxDistance;
  bool hit;
};

std::ostream& operator<<(std::ostream& os, const BlastCase& c) { return os << c.name; }

// Larger than any distance used in these tests, so the target's own limit has no effect.
constexpr float kFar = 1e9f;
constexpr BlastCase kBlasts[] = {
    {"InTheInnerRadiusThroughAWall", 4, 6, 3, Between::StaticWall, kFar, true},
    {"InTheOuterShellInTheOpen", 1, 6, 3, Between::Nothing, kFar, true},
    {"InTheOuterShellBehindAStaticWall", 1, 6, 3, Between::StaticWall, kFar, false},
    {"InTheOuterShellBehindABlocker", 1, 6, 3, Between::Blocker, kFar, false},
    {"InTheOuterShellBehindACrate", 1, 6, 3, Between::Crate, kFar, true},
    {"BeyondTheTargetsMaximumDistance", 4, 6, 3, Between::Nothing, 2, false},
    {"OutsideTheOuterRadius", 1, 2, 3, Between::Nothing, kFar, false},
};

struct ExplosionTest : hero_testing::ProjectileFixture {
  // An explosion template of `damage` that sees everything.
  engine::GameObject* BlastTemplate(float inner, float outer, std::int32_t damage = 5) {
    engine::GameObject* templ = Template("Blast");
    auto* e = templ->AddComponent<Explosion>();
    e->definateExplosionRadius = inner;
    e->explosionRadius = outer;
    e->damage = damage;
    e->explosionForce = 10.0f;
    e->hitLayers = kEverything;
    return templ;
  }
  // The explosion has not gone off yet when this returns, so a test can still set its flags before
  // running a frame or calling InitiateExplosion().
  Explosion* Spawn(engine::GameObject* templ, Vector3 at = {0, 0, 0}) {
    return game::ObjectPoolManager::InstantiatePooled(templ, at, engine::Quaternion(1, 0, 0, 0))
        ->GetComponent<Explosion>();
  }
  // Sorted, so the result does not depend on the order in which hits were recorded. An empty list
  // means the object got no "OnShot" at all, while a 0 means it got one without damage.
  [[nodiscard]] static std::vector<float> ShotDamages(const std::string& object) {
    std::vector<float> out;
    for (const auto& h : HeardLog())
      if (h.message == "OnShot" && h.object == object) out.push_back(h.shot.damage);
    std::sort(out.begin(), out.end());
    return out;
  }
};

struct ExplosionBlastTest : ExplosionTest, testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionBlastTest, HitsAndPushesWhatItReaches) {
  const BlastCase& c = GetParam();
  if (c.between != Between::Nothing) {
    engine::GameObject* wall = MakeWall("Wall", {c.targetX - 1.0f, 0, 0}, {0.2f, 4, 4});
    // A blocker and a crate both have a kinematic body; the ExplosionBlocker component alone tells
    // them apart. A wall without a body is the static case.
    if (c.between == Between::Blocker || c.between == Between::Crate) {
      auto* body = wall->AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
    }
    if (c.between == Between::Blocker) wall->AddComponent<game::ExplosionBlocker>();
  }
  game::Shootable* target = MakeShootable("Target", {c.targetX, 0, 0}, 10.0f, true);
  target->explosiveDamageMaxDistance = c.maxDistance;
  Frame();
  engine::GameObject* templ = BlastTemplate(c.inner, c.outer);
  Spawn(templ);
  // InitiateExplosion() is not called here, so these frames also show that a spawned explosion
  // detonates by itself.
  Frames(3);

  auto* health = target->GetComponent<game::Health>();
  // A hit takes the template's 5 points from 10. Health, the number of records and the push must
  // all agree with `hit`.
  EXPECT_FLOAT_EQ(health->health, c.hit ? 5.0f : 10.0f);
  EXPECT_EQ(ShotDamages("Target").size(), c.hit ? 1u : 0u);
  const Vector3 pushed = target->rigidbodyNode->velocity();
  if (c.hit) {
    EXPECT_GT(pushed.x, 0.0f);
  } else {
    EXPECT_FLOAT_EQ(glm::length(pushed), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Blasts, ExplosionBlastTest, testing::ValuesIn(kBlasts),
                         [](const auto& info) { return std::string(info.param.name); });

// The three parts share the enemy's one Health. The head has the largest multiplier, 2.0, and
// carries the whole 5 points; the others still get a record, with 0. The multiplier picks the part
// but does not scale the damage in this test, so the health goes from 10 to 5 and not to 0.
TEST_F(ExplosionTest, EachHealthTakesTheDamageOnceThroughItsLargestMultiplier) {
  engine::GameObject* enemy = MakeTarget("Enemy", 10.0f, {{"Body", game::VictomType::Generic},
                                                            {"Head", game::VictomType::Head},
                                                            {"Arm", game::VictomType::Generic}});
  const float multipliers[] = {1.0f, 2.0f, 1.5f};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* part = enemy->transform()->children()[static_cast<std::size_t>(i)]->gameObject();
    // The parts stand at x = 1, 2 and 3, so the head is not the nearest one and distance cannot be
    // what selects it.
    part->transform()->SetPosition({1.0f + static_cast<float>(i), 0, 0});
    part->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    part->GetComponent<game::Shootable>()->damageMultiplier = multipliers[i];
    part->AddComponent<hero_testing::MessageRecorder>();
  }
  // It has a Health of its own, so it takes the full 5 points independently of the enemy.
  game::Shootable* crate = MakeShootable("Crate", {-2, 0, 0});
  crate->GetComponent<game::Health>()->startingHealth = 10.0f;
  Frame();
  Spawn(BlastTemplate(6, 6));
  Frames(3);

  EXPECT_FLOAT_EQ(enemy->GetComponent<game::Health>()->health, 5.0f);
  EXPECT_EQ(ShotDamages("Head"), std::vector<float>{5.0f});
  EXPECT_EQ(ShotDamages("Body"), std::vector<float>{0.0f});
  EXPECT_EQ(ShotDamages("Arm"), std::vector<float>{0.0f});
  EXPECT_EQ(ShotDamages("Crate"), std::vector<float>{5.0f});
}

TEST_F(ExplosionTest, APooledExplosionDetonatesOncePerActivationWithItsDefaultsBack) {
  game::Shootable* target = MakeShootable("Target", {1, 0, 0}, 100.0f);
  Frame();
  engine::GameObject* templ = BlastTemplate(3, 3);

  Explosion* first = Spawn(templ);
  first->weaponType = WeaponType::Bazooka;
  first->SetCountTowardsAccuracy(true);
  first->jumping = true;
  first->InitiateExplosion(0.0f);
  Frames(5);
  game::ObjectPoolManager::DestroyPooled(first->gameObject());
  // One record, although the explosion was both started explicitly and left active for five
  // frames: it detonates once per activation.
  ASSERT_EQ(ShotDamages("Target").size(), 1u);

  Explosion* second = Spawn(templ);
  // Getting the same instance back is what gives the next checks their meaning, since values from
  // the first use could still be in it.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->weaponType, WeaponType::None);
  EXPECT_FALSE(second->countTowardAccuracy);
  EXPECT_FALSE(second->jumping);
  Frames(5);

  std::vector<game::OnShotParameters> shots;
  for (const auto& h : HeardLog())
    if (h.message == "OnShot") shots.push_back(h.shot);
  // The log keeps the order of the hits, so the first record belongs to the first activation and
  // the second to the reuse. Two hits of 5 bring the health from 100 to 90.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].weaponType, WeaponType::Bazooka);
  EXPECT_TRUE(shots[0].jumping);
  EXPECT_EQ(shots[1].weaponType, WeaponType::None);
  EXPECT_FALSE(shots[1].jumping);
  EXPECT_EQ(shots[1].damageType, game::DamageType::Explosion);
  EXPECT_FLOAT_EQ(target->GetComponent<game::Health>()->health, 90.0f);
}

// A counted explosion either adds one hit, when an accuracy target is in reach, or resets ace; one
// that does not count changes neither.
TEST_F(ExplosionTest, AccuracyIsTalliedOnceOrAceIsReset) {
  struct Tally {
    const char* name;
    bool targetCounts;
    bool counted;
    bool hitAdded;
    bool aceReset;
  };
  const Tally cases[] = {
      {"AnAccuracyTargetInReachAddsOneHit", true, true, true, false},
      {"NoAccuracyTargetResetsAce", false, true, false, true},
      {"AnExplosionThatDoesNotCountLeavesBoth", true, false, false, false},
  };
  game::AccuracyCounter* counter = MakeAccuracyCounter();
  counter->enableOver100PercentAccuracy = false;
  engine::GameObject* templ = BlastTemplate(3, 3);
  for (const Tally& c : cases) {
    SCOPED_TRACE(c.name);
    game::Shootable* target = MakeShootable("Target", {1, 0, 0}, 100.0f);
    target->countTowardsAccuracy = c.targetCounts;
    Frame();
    QueueAce();
    // With accuracy capped at 100 percent a hit needs a shot.
    counter->AddShot();
    // The counter lives through all rounds, so each round compares with its own starting value.
    const int hitsBefore = counter->totalHits->count;
    Explosion* blast = Spawn(templ);
    blast->SetCountTowardsAccuracy(c.counted);
    blast->InitiateExplosion(0.0f);
    // No frame runs before this check, so the tally must already be made when
    // InitiateExplosion(0.0f) returns.
    EXPECT_EQ(counter->totalHits->count - hitsBefore, c.hitAdded ? 1 : 0);
    EXPECT_EQ(!AceQueued(), c.aceReset);
    // The explosion goes back to the pool and the target is switched off, so the next round starts
    // with one target at that place.
    game::ObjectPoolManager::DestroyPooled(blast->gameObject());
    target->gameObject()->SetActive(false);
  }
}

TEST_F(ExplosionTest, AChainReactionMarksItsRecords) {
  MakeShootable("Target", {1, 0, 0}, 100.0f);
  Frame();
  Explosion* blast = Spawn(BlastTemplate(3, 3));
  // Sent before the first frame, while the explosion has not detonated yet, so that the record it
  // then makes carries the chainReaction mark.
  blast->SendMessage(engine::Name("SpawnedFromDeath"));
  Frames(3);
  ASSERT_EQ(hero_testing::HeroFixture::HeardOf("OnShot").size(), 1u);
  EXPECT_TRUE(hero_testing::HeroFixture::HeardOf("OnShot")[0].shot.chainReaction);
}

}  // namespace
