/*
 * Kills enemies and a tank in a small scene and checks what a death sets off: body counting, the
 * upward throw, layer changes, achievement reports, slow motion, camera focus and wrecks. The
 * fixture's constructor builds the shared nodes first, and a test then adds its victim through
 * MakeCharlie or a setup of its own. After a Frame, damage goes in through Health rather than by
 * calling the death component. Effects that show at once are read straight away; velocities and
 * the end of the slow motion are read after further frames.
 */
#include "levels/enemies/charlie_death.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "framework/scene_behaviours/follow_xyzs.h"
#include "hero/counters/stat_counter.h"
#include "levels/cameras/temp_focus.h"
#include "levels/enemies/charlie_tank_death.h"
#include "levels/time_control/slow_time_controller.h"
#include "tests/hero/hero_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharlieDeath;

constexpr int kAliveLayer = 9;
constexpr int kDeathLayer = 11;

// A camera at the origin looking along +z, the body counter, the slow-time controller and the
// camera's focus node, and an enemy whose body is a kinematic child that turns dynamic at death.
struct CharlieDeathTest : hero_testing::HeroFixture {
  CharlieDeathTest() {
    // Defined before the Make calls below that pass these strings.
    for (const char* tag : {"BodyCounter", "TempFocus"}) world.DefineTag(tag);
    MakeAchievementManager();
    camera = Make("Camera", [](GameObject& o) { o.AddComponent<engine::Camera>(); }, nullptr, "MainCamera")
                 ->GetComponent<engine::Camera>();
    movement = Make("CameraMovement", [](GameObject& o) { o.AddComponent<engine::Animation>()->playAutomatically = false; },
                    nullptr, "CameraMovement")
                   ->GetComponent<engine::Animation>();
    bodies = Make("BodyCounter", [](GameObject& o) { o.AddComponent<game::StatCounter>(); }, nullptr, "BodyCounter")
                 ->GetComponent<game::StatCounter>();
    slow = Make("SlowTime", [](GameObject& o) { o.AddComponent<game::SlowTimeController>(); })
               ->GetComponent<game::SlowTimeController>();
    // Nothing here assigns TempFocus::follow, yet Focusing() dereferences it, so TempFocus has to
    // find the FollowXYZs on its own node; keep both components on one object.
    focus = Make("Focus", [](GameObject& o) {
              o.AddComponent<game::FollowXYZs>()->followWhen = game::FollowXYZs::FollowWhen::EveryFrame;
              o.AddComponent<game::TempFocus>();
            }, nullptr, "TempFocus")
                ->GetComponent<game::TempFocus>();
  }

  // Builds root, Body and Arm nested in that order, all on the alive layer. The tune callback runs
  // last, so it can override any default set here, and it may be left empty. The returned
  // component belongs to a node in the world; callers do not delete it.
  CharlieDeath* MakeCharlie(Vector3 at, const std::function<void(CharlieDeath&, engine::Rigidbody&)>& tune = {}) {
    GameObject* charlie = Make("Charlie", [&](GameObject& o) {
      o.transform()->SetPosition(at);
      o.SetLayer(kAliveLayer);
      GameObject* body = world.CreateGameObject("Body");
      body->SetLayer(kAliveLayer);
      body->transform()->SetParent(o.transform(), false);
      auto* rb = body->AddComponent<engine::Rigidbody>();
      rb->isKinematic = true;
      GameObject* arm = world.CreateGameObject("Arm");
      arm->SetLayer(kAliveLayer);
      arm->transform()->SetParent(body->transform(), false);
      auto* health = o.AddComponent<game::Health>();
      health->rigidbodyNode = rb;
      // The tests go on reading the enemy after the kill, so Health must not remove it.
      health->deathOption = game::DeathOptions::Nothing;
      auto* death = o.AddComponent<CharlieDeath>();
      death->rigidbodyNode = rb;
      death->layerChangeObjects = {body};
      // A mask with two bits set, 11 and 14 (2048 + 16384 = 18432), while an object's layer is a
      // single index. The first test expects 11, so the lowest set bit is the one that counts.
      death->deathLayer.value = (1 << kDeathLayer) | (1 << (kDeathLayer + 3));
      death->deactivateScripts = {engine::Ref<engine::Behaviour>(o.AddComponent<hero_testing::MessageRecorder>())};
      if (tune) tune(*death, *rb);
    });
    return charlie->GetComponent<CharlieDeath>();
  }

  // Bypasses aiming and colliders. Fields other than the amount and the type keep their defaults.
  static void Damage(CharlieDeath* charlie, float damage, game::DamageType type = game::DamageType::Bullet) {
    game::OnDamagedParameters record;
    record.damage = damage;
    record.damageType = type;
    charlie->GetComponent<game::Health>()->DamageHealth(record);
  }
  [[nodiscard]] bool Focusing() const { return focus->follow.Get()->enabled(); }

  // Plain pointers to components living in the world. A test that destroys one of these nodes must
  // not use its pointer afterwards.
  engine::Camera* camera = nullptr;
  engine::Animation* movement = nullptr;
  game::StatCounter* bodies = nullptr;
  game::SlowTimeController* slow = nullptr;
  game::TempFocus* focus = nullptr;
};

TEST_F(CharlieDeathTest, KilledBodyIsCountedThrownUpMovedToTheDeathLayerAndItsScriptsStop) {
  CharlieDeath* charlie = MakeCharlie(Vector3(0.0f, 0.0f, 10.0f), [](CharlieDeath& d, engine::Rigidbody& rb) {
    d.upForce = 6.0f;
    rb.useGravity = false;
  });
  Frame();
  Damage(charlie, 1.0f);
  EXPECT_TRUE(charlie->dead);
  EXPECT_EQ(bodies->Count(), 1);
  auto* rb = charlie->rigidbodyNode.Get();
  EXPECT_FALSE(rb->isKinematic);
  // Body is the one entry in layerChangeObjects. Its parent and its child Arm both stay on layer
  // 9, which shows that the change spreads neither up nor down the hierarchy.
  EXPECT_EQ(rb->gameObject()->layer(), kDeathLayer);
  EXPECT_EQ(charlie->gameObject()->layer(), kAliveLayer);
  EXPECT_EQ(rb->transform()->children()[0]->gameObject()->layer(), kAliveLayer);
  EXPECT_FALSE(charlie->GetComponent<hero_testing::MessageRecorder>()->enabled());
  EXPECT_EQ(charlie->deathBodyTransform.Get(), rb->transform());
  // The throw is read after a physics step. Gravity was switched off in the setup, so the upward
  // speed is the 6 from upForce with nothing subtracted.
  Frame();
  EXPECT_NEAR(rb->velocity().y, 6.0f, 1e-4f);
  // No dramatic death was asked for.
  EXPECT_EQ(slow->referenceCount, 0);
  EXPECT_FALSE(Focusing());
}

TEST_F(CharlieDeathTest, OnlyBulletsIntoTheDeadBodyAreCountedAsLeaded) {
  CharlieDeath* charlie = MakeCharlie(Vector3(0.0f, 0.0f, 10.0f));
  Frame();
  // This first hit kills and is not counted. Of the four that follow, the explosion is skipped and
  // three bullets remain, giving leaded=1 to 3 and a totalDamage of 3 * 1 = 3.
  Damage(charlie, 1.0f);
  Damage(charlie, 1.0f);
  Damage(charlie, 1.0f, game::DamageType::Explosion);
  Damage(charlie, 1.0f);
  Damage(charlie, 1.0f);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"leaded=1", "leaded=2", "leaded=3"}));
  EXPECT_EQ(charlie->totalDamage, 3.0f);
}

TEST_F(CharlieDeathTest, FlightSumsEachFramesWholeDistanceFromTheKillPointReportedWhenDisabled) {
  // The distance is cut to a whole number in each frame before it is added. At 3.5 away, four
  // frames give 4 * 3 = 12, not 14; at 0.9 away they give 0, where summing first would reach 3.6.
  // The zero total is still reported.
  for (const auto& [away, perFrame] : std::vector<std::pair<float, int>>{{3.5f, 3}, {0.9f, 0}}) {
    SCOPED_TRACE(away);
    // Reports pile up within a test, so the first row's cannonball=12 would otherwise show up in
    // the second row's comparison.
    achievements->achievementReports.clear();
    CharlieDeath* charlie = MakeCharlie(Vector3(0.0f, 0.0f, 10.0f), [](CharlieDeath&, engine::Rigidbody& rb) {
      rb.useGravity = false;
    });
    // Keeps the body from turning dynamic at the kill, so it rests exactly where it is placed
    // below and the distance is the same in all four frames.
    charlie->GetComponent<game::Health>()->isKinematicOnDeath = true;
    Frame();
    Damage(charlie, 1.0f);
    charlie->rigidbodyNode.Get()->transform()->SetPosition(Vector3(away, 0.0f, 10.0f));
    Frames(4);
    EXPECT_EQ(charlie->distanceTravedSinceDeath, 4 * perFrame);
    charlie->SetEnabled(false);
    EXPECT_EQ(Reports(), std::vector<std::string>{"cannonball=" + std::to_string(4 * perFrame)});
    world.Destroy(charlie->gameObject());
    Frame();
  }
}

// Where the body is at a dramatic death, against the slow motion and the camera move.
struct DramaCase {
  const char* name;
  Vector3 viewport;
  bool withClip;
  bool slowed;
  bool focused;
  bool clipPlayed;
};

// Lets GoogleTest print the row's name when a case fails.
std::ostream& operator<<(std::ostream& out, const DramaCase& c) { return out << c.name; }

// The viewport runs from 0 to 1 in x and y, with z the distance from the camera. The rows pin both
// ends as outside: x = 0 and y = 1 trigger nothing, while the off-centre point (0.3, 0.7) does. A
// clip takes the place of the focus; the two do not happen together.
const DramaCase kDramas[] = {
    {"in view: the camera focuses", Vector3(0.5f, 0.5f, 10.0f), false, true, true, false},
    {"in view with a clip: the clip plays", Vector3(0.3f, 0.7f, 10.0f), true, true, false, true},
    {"on the left edge: nothing", Vector3(0.0f, 0.5f, 10.0f), false, false, false, false},
    {"on the top edge: nothing", Vector3(0.5f, 1.0f, 10.0f), true, false, false, false},
    {"off screen: nothing", Vector3(1.4f, 0.5f, 10.0f), false, false, false, false},
};

struct DramaTest : CharlieDeathTest, testing::WithParamInterface<DramaCase> {};

TEST_P(DramaTest, DramaticDeathOnlyStrictlyInsideTheView) {
  const DramaCase& c = GetParam();
  engine::AnimationClip* clip = MakeClip("Swoop", 1.0f, engine::WrapMode::Once);
  Frame();
  // The body sits where the viewport point is; its enemy stands one unit lower.
  const Vector3 at = camera->ViewportToWorldPoint(c.viewport);
  // Root and body are set apart so that the test can tell which of them is checked. In the top
  // edge row the root lies below the edge while the body is exactly on it, and nothing may happen.
  CharlieDeath* charlie = MakeCharlie(at - Vector3(0.0f, 1.0f, 0.0f), [&](CharlieDeath& d, engine::Rigidbody& rb) {
    d.dramaticDeath = true;
    if (c.withClip) d.dramaticCameraAnimation = clip;
    rb.transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
  });
  Frame();
  Damage(charlie, 1.0f);
  EXPECT_EQ(slow->referenceCount, c.slowed ? 1 : 0);
  // The call that ends the slow motion must already be pending when the kill returns, or the
  // reference count would never drop back to 0.
  EXPECT_EQ(slow->IsInvoking(engine::Name("SpeedTimeDefault")), c.slowed);
  EXPECT_EQ(Focusing(), c.focused);
  if (c.focused) {
    EXPECT_EQ(focus->follow.Get()->followObjects, (std::vector<engine::Ref<GameObject>>{charlie->rigidbodyNode.Get()->gameObject()}));
  }
  EXPECT_EQ(movement->IsPlaying("Swoop"), c.clipPlayed);
  // The request is released after the hold.
  Frames(30);
  EXPECT_EQ(slow->referenceCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Dramas, DramaTest, testing::ValuesIn(kDramas));

TEST_F(CharlieDeathTest, DramaticDeathWithoutASlowTimeControllerStillFocusesAndWarns) {
  // From here on slow points to a destroyed component, so this test checks the focus and the log
  // instead.
  world.Destroy(slow->gameObject());
  Frame();
  CharlieDeath* charlie = MakeCharlie(Vector3(0.0f, 0.0f, 10.0f), [](CharlieDeath& d, engine::Rigidbody&) { d.dramaticDeath = true; });
  Frame();
  Damage(charlie, 1.0f);
  EXPECT_TRUE(Focusing());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "CharlieDeath.OnKill(): no slow-time controller; the dramatic death is not slowed."));
}

TEST_F(CharlieDeathTest, TankIsReplacedByWrecksThrownUpWithItsMotionAndAnExplosion) {
  // Gravity is off on the wrecks so that their vertical speeds can be compared exactly after a
  // physics step.
  const auto wreck = [&](const char* name) {
    GameObject* t = Template(name);
    t->AddComponent<engine::Rigidbody>()->useGravity = false;
    return t;
  };
  GameObject* hullWreck = wreck("HullWreck");
  GameObject* turretWreck = wreck("TurretWreck");
  GameObject* blast = Template("Blast");
  GameObject* tank = Make("Tank", [&](GameObject& o) {
    o.transform()->SetPosition(Vector3(0.0f, 0.0f, 12.0f));
    o.AddComponent<game::Health>()->deathOption = game::DeathOptions::Nothing;
    GameObject* hull = world.CreateGameObject("Hull");
    hull->transform()->SetParent(o.transform(), false);
    auto* rb = hull->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    GameObject* turret = world.CreateGameObject("Turret");
    turret->transform()->SetParent(hull->transform(), false);
    turret->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    GameObject* muzzle = world.CreateGameObject("Boom");
    muzzle->transform()->SetParent(turret->transform(), false);
    auto* death = o.AddComponent<game::CharlieTankDeath>();
    // The tank's parts are given by node name, not by reference. Hull serves as both the body and
    // its rigidbody, and Boom sits below the turret, so the search has to reach deeper than direct
    // children.
    death->tankBodyName = "Hull";
    death->tankBodyRigidbodyName = "Hull";
    death->tankTurretName = "Turret";
    death->explostionPositionNodeName = "Boom";
    death->bodyDeathEffect = hullWreck;
    death->turretDeathEffect = turretWreck;
    death->explosionEffect = blast;
    death->dramaticDeath = true;
    death->awardPanzerschreck = true;
  });
  Frame();
  auto* death = tank->GetComponent<game::CharlieTankDeath>();
  // Confirms that the turret's name was resolved before the kill relies on it.
  ASSERT_TRUE(death->tankTurrent.IsSet());
  death->tankBodyRigidbody.Get()->SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
  game::OnDamagedParameters record;
  record.damage = 1.0f;
  record.weaponType = game::WeaponType::Bazooka;
  tank->GetComponent<game::Health>()->DamageHealth(record);
  EXPECT_EQ(Reports(), std::vector<std::string>{"panzerschreck=1"});
  EXPECT_EQ(bodies->Count(), 1);
  EXPECT_EQ(game::ObjectPoolManager::GetAllocatedCount(blast), 1);
  EXPECT_EQ(slow->referenceCount, 1);
  ASSERT_TRUE(Focusing());
  // A reference to the live list, not a copy, so the reads after the next Frame see its contents
  // at that time. The size is asserted first because both entries are indexed.
  const auto& targets = focus->follow.Get()->followObjects;
  ASSERT_EQ(targets.size(), 2u);
  Frame();
  const auto* hullBody = targets[0].Get()->GetComponent<engine::Rigidbody>();
  const auto* turretBody = targets[1].Get()->GetComponent<engine::Rigidbody>();
  // The hull's sideways speed of 2 carries over to its wreck. The differing upward speeds, 13 and
  // 15, also fix the order of the targets: hull first, then turret.
  EXPECT_NEAR(hullBody->velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(hullBody->velocity().y, 13.0f, 1e-4f);
  EXPECT_NEAR(turretBody->velocity().y, 15.0f, 1e-4f);
}

}  // namespace
