/*
 * Throws and launches grenades, grenade rounds and rockets in a simulated world and checks where
 * and when they go off. The fixture builds one blast template; projectile templates point at it,
 * Spawn takes instances from the object pool, and stepping frames carries them to a fuse end, an
 * impact, a target or a lifetime limit. Results are read from the pool's count of blasts, the
 * projectile's active flag and the target's health. Settings are made before OnFire or Launch, and
 * blast must exist before any projectile template is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/projectiles/explosion.h"
#include "hero/projectiles/grenade.h"
#include "hero/projectiles/grenade_round.h"
#include "hero/projectiles/rocket.h"
#include "projectile_fixture.h"

namespace {

using engine::Vector3;
using game::ObjectPoolManager;
using game::WeaponType;

// Minus one has every bit set, so the blast's mask takes in the target layer whichever number that
// has.
constexpr engine::LayerMask kEverything{-1};
constexpr int kFloorLayer = 8;
// Projectiles fly on their own layer, which passes through the targets' layer: a projectile that
// is to meet its target at the end of its flight must not strike it on the way.
constexpr int kProjectileLayer = 10;
constexpr int kTargetLayer = 11;

struct ThrownTest : hero_testing::ProjectileFixture {
  ThrownTest() {
    // Made in the constructor because ProjectileTemplate copies this pointer into each template it
    // builds; a template built earlier would carry a null effect.
    blast = Template("Blast");
    auto* e = blast->AddComponent<game::Explosion>();
    e->definateExplosionRadius = 1.5f;
    e->explosionRadius = 1.5f;
    // Targets with 10 health are expected at 5 after one blast, so a second blast or a separate
    // direct hit would show up in the health checks.
    e->damage = 5;
    e->hitLayers = kEverything;
    // Without this a round could strike the target's collider on the way, and the tests could not
    // tell an arrival from a collision.
    engine::Physics::IgnoreLayerCollision(kProjectileLayer, kTargetLayer);
  }

  game::Shootable* MakeTargetOnItsLayer(Vector3 at, float health, bool body) {
    game::Shootable* target = MakeShootable("Target", at, health, body);
    target->gameObject()->SetLayer(kTargetLayer);
    return target;
  }

  // A dynamic body without gravity, moved by its own component, with a small sphere collider.
  template <typename T>
  engine::GameObject* ProjectileTemplate(const char* name) {
    engine::GameObject* templ = Template(name);
    templ->AddComponent<engine::Rigidbody>()->useGravity = false;
    templ->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* projectile = templ->AddComponent<T>();
    // Grenade does not derive from Ballistic, so it takes the other branch. The choice has to be
    // made at compile time: the discarded branch is not instantiated, so T need not have its
    // members.
    if constexpr (std::is_base_of_v<game::Ballistic, T>) {
      projectile->speed = 4.0f;
      projectile->explosionEffect = blast;
      // A layer mask is a bit set, so layer 10 becomes 1 << 10 = 1024. Launch layer and full
      // collision layer are the same here, which keeps the projectile on the layer that ignores
      // targets for its whole flight.
      projectile->rocketLaunchLayer = engine::LayerMask{1 << kProjectileLayer};
      projectile->rocketFullCollisionLayer = engine::LayerMask{1 << kProjectileLayer};
    } else {
      projectile->explosionEffect = blast;
    }
    return templ;
  }
  template <typename T>
  T* Spawn(engine::GameObject* templ, Vector3 at = {0, 0, 0}) {
    return ObjectPoolManager::InstantiatePooled(templ, at, engine::Quaternion(1, 0, 0, 0))->GetComponent<T>();
  }
  // Counts instances the pool has handed out for the blast template. Tests that may start with
  // blasts already counted compare against an earlier reading.
  [[nodiscard]] int Blasts() const { return ObjectPoolManager::GetAllocatedCount(blast); }

  engine::GameObject* blast = nullptr;
};

TEST_F(ThrownTest, AGrenadeGoesOffAtTheEndOfItsFuse) {
  game::Grenade* grenade = Spawn<game::Grenade>(ProjectileTemplate<game::Grenade>("Grenade"), {0, 5, 0});
  // Set on the spawned instance before OnFire. The fuse has to run out after frame 27 and by frame
  // 32, which brackets the half second without depending on the exact frame.
  grenade->fuseTime = 0.5f;
  grenade->SendMessage(engine::Name("OnFire"));
  Frames(27);
  EXPECT_TRUE(grenade->gameObject()->activeSelf());
  EXPECT_EQ(Blasts(), 0);
  Frames(5);
  EXPECT_FALSE(grenade->gameObject()->activeSelf());
  EXPECT_EQ(Blasts(), 1);
}

TEST_F(ThrownTest, AnImpactOnAListedLayerSetsItOffAndOthersBounce) {
  struct Impact {
    const char* name;
    bool listed;
  };
  for (const Impact c : {Impact{"OnTheImpactLayers", true}, Impact{"OnAnotherLayer", false}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* floor = MakeWall("Floor", {0, 0, 0}, {10, 1, 10});
    floor->SetLayer(c.listed ? kFloorLayer : 0);
    engine::GameObject* templ = ProjectileTemplate<game::Grenade>("Grenade");
    auto* clip = world.AdoptAsset(std::make_unique<engine::AudioClip>("Bounce", 0.5f));
    templ->AddComponent<engine::AudioSource>();
    auto* setup = templ->GetComponent<game::Grenade>();
    setup->explodeOnImpact = true;
    // Layer 8 becomes the bit 256. The second pass puts the floor on layer 0, whose bit is not in
    // the mask, so the same fall has to end in a bounce.
    setup->explodeOnImpactLayers = engine::LayerMask{1 << kFloorLayer};
    setup->fuseTime = 2.0f;
    setup->bounceSound = clip;
    setup->directHitCallout = Template("Callout");
    game::Grenade* grenade = Spawn<game::Grenade>(templ, {0, 1.0f, 0});
    // The floor's top is at y = 0.5 and the grenade's lowest point at 0.9, so a fall of 0.4 at
    // speed 5 takes about 0.08 s. Contact comes long before the 2 s fuse, and a blast within the
    // first 20 frames can be put down to the impact.
    grenade->GetComponent<engine::Rigidbody>()->SetVelocity({0, -5, 0});
    grenade->SendMessage(engine::Name("OnFire"));
    // Both passes share one world and one blast template, so the second pass may begin with the
    // first pass's blast still counted.
    const int before = Blasts();
    Frames(20);
    EXPECT_EQ(Blasts() - before, c.listed ? 1 : 0);
    EXPECT_EQ(grenade->gameObject()->activeSelf(), !c.listed);
    // The callout template is made anew in each pass, so its count needs no earlier reading to
    // subtract.
    EXPECT_EQ(ObjectPoolManager::GetAllocatedCount(setup->directHitCallout.Get()), c.listed ? 1 : 0);
    if (!c.listed) {
      EXPECT_GE(grenade->GetComponent<engine::AudioSource>()->oneShotsStarted(), 1u);
      // A bounce must leave the fuse running: the grenade that survived the floor still has to
      // give exactly one blast.
      Frames(120);
      EXPECT_EQ(Blasts() - before, 1);
    }
    // The next pass builds its floor in the same place; left active, this one would still set the
    // grenade off.
    floor->SetActive(false);
  }
}

TEST_F(ThrownTest, AHomingRoundMeetsItsTargetAtTheEndOfItsFlightAndDetonatesThere) {
  game::Shootable* target = MakeTargetOnItsLayer({8, 0, 0}, 10.0f, true);
  target->predictPositionOnShoot = true;
  target->rigidbodyNode->SetVelocity({0, 0.5f, 0});
  Frame();
  auto* round = Spawn<game::GrenadeRound>(ProjectileTemplate<game::GrenadeRound>("Round"));
  round->Launch({8, 0, 0}, target, 0, WeaponType::GrenadeLauncher, shooter, 0.0f, false, false);
  EXPECT_TRUE(round->predictPositionOnShoot);
  const float flight = round->flightTime;
  // The flight is cut down to whole frames and stopped two short, then four more are run. A flight
  // of 120.7 frames is checked at 118, still flying, and at 122, gone.
  Frames(static_cast<int>(flight / kFrame) - 2);
  EXPECT_TRUE(round->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(target->GetComponent<game::Health>()->health, 10.0f);
  Frames(4);
  EXPECT_FALSE(round->gameObject()->activeSelf());
  // Detonated at once, not after the activation delay: the damage came in the same step.
  EXPECT_FLOAT_EQ(target->GetComponent<game::Health>()->health, 5.0f);
}

TEST_F(ThrownTest, ARoundThatDoesNotHomeFallsOnPastItsTarget) {
  Frame();
  auto* round = Spawn<game::GrenadeRound>(ProjectileTemplate<game::GrenadeRound>("Round"));
  round->Launch({4, 0, 0}, nullptr, 0, WeaponType::GrenadeLauncher, shooter, 0.0f, false, false);
  // Half a flight beyond the aim point: with no target to meet, the round has to be further than x
  // = 4 and below its launch height.
  Frames(static_cast<int>(round->flightTime * 1.5f / kFrame));
  EXPECT_TRUE(round->gameObject()->activeSelf());
  EXPECT_GT(round->transform()->position().x, 4.0f);
  EXPECT_LT(round->transform()->position().y, 0.0f);
}

TEST_F(ThrownTest, ARoundExplodesWhereverItIsWhenItsLifetimeRunsOut) {
  Frame();
  engine::GameObject* templ = ProjectileTemplate<game::GrenadeRound>("Round");
  // Set on the template so the pooled instance starts with it. At speed 4 an aim point 40 units
  // off is far from reached after 0.5 s, so the lifetime is what ends this flight.
  templ->GetComponent<game::GrenadeRound>()->maxLifeTime = 0.5f;
  auto* round = Spawn<game::GrenadeRound>(templ);
  round->Launch({40, 0, 0}, nullptr, 0, WeaponType::GrenadeLauncher, shooter, 0.0f, false, false);
  Frames(27);
  EXPECT_TRUE(round->gameObject()->activeSelf());
  Frames(5);
  EXPECT_FALSE(round->gameObject()->activeSelf());
  EXPECT_EQ(Blasts(), 1);
}

TEST_F(ThrownTest, AReusedRoundStillCollides) {
  game::Shootable* target = MakeTargetOnItsLayer({4, 0, 0}, 100.0f, false);
  target->predictPositionOnShoot = true;
  engine::GameObject* templ = ProjectileTemplate<game::GrenadeRound>("Round");
  Frame();
  auto* round = Spawn<game::GrenadeRound>(templ);
  round->Launch({4, 0, 0}, target, 0, WeaponType::GrenadeLauncher, shooter, 0.0f, false, false);
  Frames(80);
  ASSERT_FALSE(round->gameObject()->activeSelf());
  // Takes the first target out of the way, so the second flight can be stopped by the wall alone.
  target->gameObject()->SetActive(false);

  MakeWall("Wall", {3, 0, 0}, {0.5f, 10, 10});
  auto* again = Spawn<game::GrenadeRound>(templ);
  // The pool has to hand back the very same object; with a fresh round the test would say nothing
  // about state left from the first flight.
  ASSERT_EQ(again, round);
  again->arcHeightFactor = 0.0f;
  const int before = Blasts();
  again->Launch({6, 0, 0}, nullptr, 0, WeaponType::GrenadeLauncher, shooter, 0.0f, false, false);
  EXPECT_TRUE(again->GetComponent<engine::Collider>()->enabled());
  Frames(60);
  EXPECT_FALSE(again->gameObject()->activeSelf());
  EXPECT_EQ(Blasts() - before, 1);
  // The wall's near face is at 3 - 0.25 = 2.75, so a round stopped by it ends short of 3 although
  // it was aimed at 6.
  EXPECT_LT(again->transform()->position().x, 3.0f);
}

TEST_F(ThrownTest, ASeekingRocketArrivesAtItsTargetsCurrentPositionAndDetonates) {
  game::Shootable* target = MakeTargetOnItsLayer({8, 0, 0}, 10.0f, true);
  target->seekable = true;
  target->rigidbodyNode->SetVelocity({0, 1.0f, 0});
  Frame();
  auto* rocket = Spawn<game::Rocket>(ProjectileTemplate<game::Rocket>("Rocket"));
  rocket->Launch({8, 0, 0}, target, 0, WeaponType::Bazooka, shooter, 0.0f, false, false);
  EXPECT_TRUE(rocket->seeking);
  Frames(static_cast<int>(rocket->flightTime / kFrame) + 3);
  EXPECT_FALSE(rocket->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(target->GetComponent<game::Health>()->health, 5.0f);
  // The blast stood where the target is.
  const auto shots = HeardOf("OnShot");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0].shot.disatance, 0.0f, 0.1f);
}

TEST_F(ThrownTest, ARocketWithoutFlagsFliesStraightOnPastItsTarget) {
  Frame();
  engine::GameObject* templ = ProjectileTemplate<game::Rocket>("Rocket");
  auto* setup = templ->GetComponent<game::Rocket>();
  // With both amplitudes at zero the path is a straight line along x, which is what lets y and z
  // be held to 1e-4 below.
  setup->CrazynessAmplitudeX = 0.0f;
  setup->CrazynessAmplitudeY = 0.0f;
  auto* rocket = Spawn<game::Rocket>(templ);
  rocket->Launch({4, 0, 0}, nullptr, 0, WeaponType::Bazooka, shooter, 0.0f, false, false);
  Frames(static_cast<int>(rocket->flightTime * 2.0f / kFrame));
  EXPECT_TRUE(rocket->gameObject()->activeSelf());
  const Vector3 at = rocket->transform()->position();
  EXPECT_GT(at.x, 6.0f);
  EXPECT_NEAR(at.y, 0.0f, 1e-4f);
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);
  EXPECT_EQ(Blasts(), 0);
}

}  // namespace
