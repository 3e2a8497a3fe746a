/*
 * Checks components that work on rigid bodies: one gives a starting velocity, one smooths a visual
 * between physics steps, and one reports ground contacts to the object that touches it. The
 * fixture ties the frame length to the fixed physics step, so that a default frame advances
 * physics by one step. Pieces are built inactive, configured and then activated, after which
 * frames or direct calls to SetVelocity produce the values to compare. Where the velocity is
 * random, many draws are taken and their range is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/ground.h"
#include "framework/scene_behaviours/initial_velocity.h"
#include "framework/scene_behaviours/interpolate_movement.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using game::InitialVelocity;

// Serves as both the fixed step and the default frame time. Tests that need a frame without a
// physics step pass a shorter time.
constexpr float kStep = 0.02f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Keeps the ground reports that reach its object.
class GroundListener : public Behaviour {
 public:
  std::vector<std::string> reports;
  void OnGroundEnter(GameObject* ground) { reports.push_back("enter " + ground->name()); }
  void OnGroundExit(GameObject* ground) { reports.push_back("exit " + ground->name()); }
};

void RegisterListener() {
  // The fixture's constructor calls this for each test, but the type may be registered only once
  // per process.
  static bool done = false;
  if (done) return;
  done = true;
  // Nothing in the tests calls these methods directly; the reports arrive through the names
  // registered here.
  engine::ClassDB::Class<GroundListener, Behaviour>("GroundListener")
      .Method("OnGroundEnter", &GroundListener::OnGroundEnter)
      .Method("OnGroundExit", &GroundListener::OnGroundExit);
}

struct PhysicsBehavioursTest : testing::Test {
  PhysicsBehavioursTest() {
    game::RegisterGameTypes();
    RegisterListener();
    // The camera test gives its object the MainCamera tag, which has to be defined first.
    world.SetDefinedTags({"Untagged", "MainCamera"});
    engine::Time::SetFixedDeltaTime(kStep);
  }

  void Frames(int count, float dt = kStep) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }

  // A falling piece, created inactive so that its fields are set before its hooks run.
  InitialVelocity* Piece(const Vector3& at = Vector3(0.0f)) {
    GameObject* g = world.CreateGameObject("Piece");
    g->transform()->SetPosition(at);
    g->SetActive(false);
    g->AddComponent<engine::SphereCollider>();
    // Without gravity the velocity read after a frame is the one that was given, with no fall
    // mixed in.
    g->AddComponent<Rigidbody>()->useGravity = false;
    auto* v = g->AddComponent<InitialVelocity>();
    v->useInitialAngle = false;
    pieces.push_back(g);
    return v;
  }
  static Rigidbody& Body(InitialVelocity* v) { return *v->GetComponent<Rigidbody>(); }

  engine::World world;
  std::vector<GameObject*> pieces;
};

TEST_F(PhysicsBehavioursTest, TheVelocityIsGivenInTheFirstFrame) {
  InitialVelocity* v = Piece();
  v->initialLinearVelocity = Vector3(1, 2, 3);
  v->initialAngularVelocity = Vector3(0, 0, 1);
  v->randomAxis = Vector3(0.4f, 0.0f, 0.0f);  // below 0.5: not set
  v->gameObject()->SetActive(true);
  EXPECT_EQ(v->rigidbodyNode.Get(), nullptr);
  // Much shorter than the fixed step of 0.02, so the velocity is read before physics has run on
  // it.
  world.Step(0.001f);
  EXPECT_EQ(v->rigidbodyNode.Get(), &Body(v)) << "the own body";
  ExpectNear(Body(v).velocity(), Vector3(1, 2, 3));
  ExpectNear(Body(v).angularVelocity(), Vector3(0, 0, 1));
}

TEST_F(PhysicsBehavioursTest, RandomAxesSpreadOverTheVelocityAndAddTheirExtra) {
  // A fixed seed makes the 200 draws the same in each run.
  engine::Random::InitState(7);
  InitialVelocity* v = Piece();
  v->initialLinearVelocity = Vector3(4, 0, 2);
  // An axis at exactly 0.5 already counts as random: z spreads below -1 although its set velocity
  // is +2.
  v->randomAxis = Vector3(1, 0, 0.5f);
  v->additionalRandomLinearVelocity = Vector3(0, 1, 0);
  // Keeps the first frame from setting a velocity, so the values come from the calls in the loop.
  v->setVelocityWhen = InitialVelocity::SetVelocityWhen::OnKill;
  v->gameObject()->SetActive(true);
  Frames(1);
  // The starting values lie outside the reachable range, so the first draw replaces both ends.
  float minX = 10, maxX = -10, minY = 10, maxY = -10, minZ = 10, maxZ = -10;
  for (int i = 0; i < 200; ++i) {
    v->SetVelocity();
    const Vector3 vel = Body(v).velocity();
    minX = std::min(minX, vel.x), maxX = std::max(maxX, vel.x);
    minY = std::min(minY, vel.y), maxY = std::max(maxY, vel.y);
    minZ = std::min(minZ, vel.z), maxZ = std::max(maxZ, vel.z);
  }
  // The outer limits are the set velocity plus the extra: 4 on x, 0 + 1 on y and 2 on z, to either
  // side. The inner limits show that the draws really spread and reach the negative side.
  EXPECT_GE(minX, -4.0f);
  EXPECT_LE(maxX, 4.0f);
  EXPECT_LT(minX, -3.0f);
  EXPECT_GT(maxX, 3.0f);
  EXPECT_GE(minY, -1.0f);
  EXPECT_LE(maxY, 1.0f);
  EXPECT_LT(minY, -0.5f);
  EXPECT_GE(minZ, -2.0f);
  EXPECT_LT(minZ, -1.0f);
}

TEST_F(PhysicsBehavioursTest, TheSkewPullsPiecesSeenOffCentreTowardsTheMiddle) {
  GameObject* cameraObject = world.CreateGameObject("Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  InitialVelocity* v = Piece(Vector3(3, 0, 10));
  v->initialLinearVelocity = Vector3(2, 0, 0);
  v->randomAxis = Vector3(1, 0, 0);
  v->skewRandomAxisIntoCenter = true;
  v->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_EQ(v->cam.Get(), camera);
  const float px = camera->WorldToViewportPoint(Vector3(3, 0, 10)).x;
  // The viewport's centre is 0.5, so this makes sure the piece is far enough to the right for the
  // skew to be at least 0.4.
  ASSERT_GT(px, 0.6f);
  // Twice the set velocity of 2, times the distance from the centre. At a px of 0.75 the skew
  // would be 1, moving the range from -2..2 to -3..1.
  const float skew = 2.0f * 2.0f * (px - 0.5f);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 200; ++i) {
    v->SetVelocity();
    const float x = Body(v).velocity().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_GE(lowest, -2.0f - skew - 1e-4f);
  EXPECT_LE(highest, 2.0f - skew + 1e-4f);
  EXPECT_GT(highest, 0.0f) << "the skew is not the whole velocity while a camera sees the piece";
}

TEST_F(PhysicsBehavioursTest, WithoutACameraTheSkewIsTheVelocityItself) {
  InitialVelocity* v = Piece();
  v->initialLinearVelocity = Vector3(2, 0, 0);
  v->randomAxis = Vector3(1, 0, 0);
  v->skewRandomAxisIntoCenter = true;
  v->gameObject()->SetActive(true);
  Frames(1);
  for (int i = 0; i < 50; ++i) {
    v->SetVelocity();
    // The skew now equals the set velocity of 2, so the range -2..2 moves to -4..0 and x does not
    // become positive.
    EXPECT_LE(Body(v).velocity().x, 1e-4f);
    EXPECT_GE(Body(v).velocity().x, -4.0f - 1e-4f);
  }
}

TEST_F(PhysicsBehavioursTest, OnKillGivesTheVelocityWhenSetForIt) {
  InitialVelocity* v = Piece();
  v->initialLinearVelocity = Vector3(0, 5, 0);
  v->setVelocityWhen = InitialVelocity::SetVelocityWhen::OnKill;
  v->gameObject()->SetActive(true);
  Frames(1);
  // The first frame has passed without giving the velocity, so the change below comes from the
  // message alone.
  ExpectNear(Body(v).velocity(), Vector3(0.0f));
  v->gameObject()->SendMessage("OnKill", engine::Value(true));
  ExpectNear(Body(v).velocity(), Vector3(0, 5, 0));
}

TEST_F(PhysicsBehavioursTest, AnAdditionalVelocityAddsToTheBodysAndTheAngleTurnsIt) {
  InitialVelocity* v = Piece();
  v->initialLinearVelocity = Vector3(0, 2, 0);
  v->additionalVelocity = true;
  v->useInitialAngle = true;
  v->initialAngle = Vector3(0, 90, 0);
  v->gameObject()->SetActive(true);
  // Set before the first frame, so that there is a velocity to add to: (1, 0, 0) plus (0, 2, 0).
  Body(v).SetVelocity(Vector3(1, 0, 0));
  // The second frame shows that the velocity is added once; a second addition would give 4 on y.
  Frames(2);
  ExpectNear(Body(v).velocity(), Vector3(1, 2, 0));
  // A yaw of 90 degrees turns forward from +Z to +X.
  const Vector3 forward = v->transform()->forward();
  ExpectNear(forward, Vector3(1, 0, 0), 1e-3f);
}

TEST_F(PhysicsBehavioursTest, WithoutABodyNothingHappens) {
  GameObject* g = world.CreateGameObject("Hat");
  auto* v = g->AddComponent<InitialVelocity>();
  v->initialLinearVelocity = Vector3(1, 0, 0);
  Frames(2);
  // A direct call has to cope with the lack of a body just as the frames before it did.
  v->SetVelocity();
  EXPECT_EQ(g->transform()->position(), Vector3(0.0f));
}

TEST_F(PhysicsBehavioursTest, TheVisualLagsOneStepBehindTheBodyAndCatchesUp) {
  GameObject* g = world.CreateGameObject("Crate");
  g->AddComponent<engine::BoxCollider>();
  auto* body = g->AddComponent<Rigidbody>();
  body->useGravity = false;
  GameObject* visual = world.CreateGameObject("Visual");
  visual->transform()->SetParent(g->transform(), false);
  // Inactive while the references are set, so that the component's hooks find them filled.
  g->SetActive(false);
  auto* smooth = g->AddComponent<game::InterpolateMovement>();
  smooth->rigidbodyNode = engine::Ref<Rigidbody>(body);
  smooth->target = engine::Ref<engine::Transform>(visual->transform());
  g->SetActive(true);
  body->SetVelocity(Vector3(10, 0, 0));

  // Half a fixed step is not enough for physics to run, so body and visual are still together.
  world.Step(kStep / 2);
  ExpectNear(visual->transform()->localPosition(), Vector3(0.0f));
  world.Step(kStep / 2);  // one physics step
  // The body has moved 10 * 0.02 = 0.2. The visual is its child, so a local offset of -0.2 leaves
  // it where it was before the step; half a step later half of the offset is left.
  ExpectNear(smooth->localPositionBlend, Vector3(-0.2f, 0, 0));
  ExpectNear(visual->transform()->localPosition(), Vector3(-0.2f, 0, 0));
  world.Step(kStep / 2);  // half way to the next
  ExpectNear(visual->transform()->localPosition(), Vector3(-0.1f, 0, 0), 1e-3f);
}

TEST_F(PhysicsBehavioursTest, TheTargetDefaultsToTheOwnTransform) {
  auto* smooth = world.CreateGameObject("Crate")->AddComponent<game::InterpolateMovement>();
  // Holds before any frame has run, so the default is filled in while the component is being
  // added.
  EXPECT_EQ(smooth->target.Get(), smooth->transform());
  Frames(2);
}

TEST_F(PhysicsBehavioursTest, ATriggerGroundReportsEnterAndExitUpwardsWithItself) {
  GameObject* floor = world.CreateGameObject("Floor");
  auto* zone = floor->AddComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  zone->size = Vector3(4, 1, 4);
  floor->AddComponent<game::Ground>();

  GameObject* hero = world.CreateGameObject("Hero");
  hero->transform()->SetPosition(Vector3(10, 0, 0));
  auto* body = hero->AddComponent<Rigidbody>();
  body->isKinematic = true;
  auto* listener = hero->AddComponent<GroundListener>();
  GameObject* feet = world.CreateGameObject("Feet");
  // The collider sits on the child while the listener sits on the parent, so a report only arrives
  // if it is passed upwards.
  feet->transform()->SetParent(hero->transform(), false);
  feet->AddComponent<engine::SphereCollider>()->radius = 0.25f;

  Frames(2);
  EXPECT_TRUE(listener->reports.empty());
  hero->transform()->SetPosition(Vector3(0, 0, 0));
  Frames(3);
  hero->transform()->SetPosition(Vector3(10, 0, 0));
  Frames(3);
  // The hero stays for three frames, yet there is a single enter.
  EXPECT_EQ(listener->reports, (std::vector<std::string>{"enter Floor", "exit Floor"}));
}

TEST_F(PhysicsBehavioursTest, ASolidGroundReportsTheCollisionsOfABodyLandingOnIt) {
  GameObject* floor = world.CreateGameObject("Floor");
  // Half the floor's height below zero, which puts its top at y = 0.
  floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->size = Vector3(20, 1, 20);
  floor->AddComponent<game::Ground>();

  GameObject* crate = world.CreateGameObject("Crate");
  crate->transform()->SetPosition(Vector3(0, 1, 0));
  crate->AddComponent<engine::BoxCollider>();
  auto* body = crate->AddComponent<Rigidbody>();
  auto* listener = crate->AddComponent<GroundListener>();
  // 60 frames are 1.2 seconds, enough for the crate to fall and come to rest. Resting must not add
  // further reports.
  Frames(60);
  ASSERT_EQ(listener->reports, (std::vector<std::string>{"enter Floor"}));
  body->SetVelocity(Vector3(0, 20, 0));
  // Five frames at 20 units per second lift the crate by nearly 2 units, well clear of the floor.
  Frames(5);
  EXPECT_EQ(listener->reports, (std::vector<std::string>{"enter Floor", "exit Floor"}));
}

}  // namespace
