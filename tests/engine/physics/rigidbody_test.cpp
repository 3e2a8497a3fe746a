/*
 * Tests how a Rigidbody component steers its colliders and transform: taking over colliders,
 * forces and velocity writes, kinematic moves, teleports, sleep, refused values and frozen axes.
 * Public fields such as mass and constraints are plain writes, taken over later by a method call
 * or a frame; methods such as SetVelocity show their result at once, while forces and MovePosition
 * wait for the step. Frame advances the world, and the expected numbers rest on a step of 0.02.
 * The kerb suite runs one scene with four combinations of constraints and surface.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "component_fixture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine::physics_test {
namespace {

using RigidbodyTest = ComponentFixture;

TEST_F(RigidbodyTest, BodyAddedAtRunTimeTakesOverTheCollidersOfItsObjectAndChildren) {
  Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  BoxCollider* crate = Box("crate", Vector3(0.0f, 3.0f, 0.0f), Vector3(1.0f));
  SphereCollider* knob = Ball("knob", Vector3(0.0f, 3.75f, 0.0f), 0.25f, crate->gameObject());
  Frame(5);
  EXPECT_EQ(crate->transform()->position().y, 3.0f) << "static until it has a body";

  Rigidbody* body = crate->gameObject()->AddComponent<Rigidbody>();
  body->mass = 2.0f;
  EXPECT_EQ(crate->attachedRigidbody(), body);
  EXPECT_EQ(knob->attachedRigidbody(), body);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  // knob's top is at 3.75 + 0.25 = 4, above crate's at 3.5, so the ray meets the child first. The
  // hit still reports the transform of the object that carries the body.
  EXPECT_EQ(hit.collider, knob);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.transform, crate->transform());

  Frame(100);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "fell onto the floor";
  // The child keeps its offset of 0.75 above crate: 0.5 + 0.75 = 1.25.
  EXPECT_NEAR(knob->transform()->position().y, 1.25f, 0.05f) << "and carried its child";
}

TEST_F(RigidbodyTest, ImpulseThenVelocityWriteInOneFrameGiveTheWrittenVelocityPlusImpulseOverMass) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f))->gameObject(), false, false);
  body->mass = 2.0f;
  // The impulse waits for the step, so the later velocity write does not erase it. The step then
  // adds 4 / 2 = 2 along x to the written value.
  body->AddForce(Vector3(4.0f, 0.0f, 0.0f), ForceMode::Impulse);
  body->SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
  // The write applies at once.
  ExpectNear(body->velocity(), Vector3(0.0f, 1.0f, 0.0f));
  Frame();
  ExpectNear(body->velocity(), Vector3(2.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, FieldsApplyBeforeAMethodThatNeedsThem) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f))->gameObject(), true, false);
  Frame();
  // The field has not reached the backend yet when SetVelocity is called. The method must hand it
  // over first, or the body would still count as kinematic.
  body->isKinematic = false;
  body->SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
  // A kinematic body would have ignored it.
  ExpectNear(body->velocity(), Vector3(3.0f, 0.0f, 0.0f));
  body->useGravity = true;
  Frame();
  EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffWithDistanceThroughWalls) {
  Rigidbody* near = Body(Ball("near", Vector3(1.0f, 0.0f, 0.0f))->gameObject(), false, false);
  Rigidbody* far = Body(Ball("far", Vector3(-3.0f, 0.0f, 0.0f))->gameObject(), false, false);
  Rigidbody* outside = Body(Ball("outside", Vector3(0.0f, 0.0f, 5.0f))->gameObject(), false, false);
  Box("wall", Vector3(-1.5f, 0.0f, 0.0f), Vector3(0.2f, 5.0f, 5.0f));
  for (Rigidbody* body : {near, far, outside}) {
    // The push falls linearly to zero at radius 4: 8 * (1 - 1/4) = 6 for near and 8 * (1 - 3/4) =
    // 2 for far, each away from the centre. outside is 5 away and gets none.
    body->AddExplosionForce(8.0f, Vector3(0.0f), 4.0f, 0.0f, ForceMode::VelocityChange);
  }
  Frame();
  ExpectNear(near->velocity(), Vector3(6.0f, 0.0f, 0.0f), 1e-3f);
  // The wall shields nothing.
  ExpectNear(far->velocity(), Vector3(-2.0f, 0.0f, 0.0f), 1e-3f);
  ExpectNear(outside->velocity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformWithTheVelocityThatCarriesItThere) {
  SphereCollider* lift = Ball("lift", Vector3(0.0f));
  Rigidbody* body = Body(lift->gameObject(), true);
  Frame(2);
  ExpectNear(body->velocity(), Vector3(0.0f));
  lift->transform()->SetPosition(Vector3(0.0f, 0.1f, 0.0f));
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0.0f, 0.55f, 0.0f), 0.1f)) << "queries see it where it is now";
  Frame();
  // The body covers 0.1 in one step of 0.02, which is a velocity of 5; the move of 1 along x below
  // gives 50 in the same way.
  ExpectNear(body->velocity(), Vector3(0.0f, 5.0f, 0.0f), 1e-3f);
  EXPECT_EQ(lift->transform()->position().y, 0.1f) << "gravity does not move a kinematic body";
  body->MovePosition(Vector3(1.0f, 0.1f, 0.0f));
  EXPECT_EQ(lift->transform()->position().x, 0.0f) << "a move is made in the step";
  Frame();
  ExpectNear(lift->transform()->position(), Vector3(1.0f, 0.1f, 0.0f));
  ExpectNear(body->velocity(), Vector3(50.0f, 0.0f, 0.0f), 1e-2f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsADynamicBodyKeepingItsVelocity) {
  SphereCollider* ball = Ball("ball", Vector3(0.0f));
  Rigidbody* body = Body(ball->gameObject(), false, false);
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  Frame();
  // The jump must not turn into speed. The body goes on from the new place with its velocity of 1,
  // so one step adds 0.02.
  ball->transform()->SetPosition(Vector3(10.0f, 5.0f, 0.0f));
  Frame();
  ExpectNear(ball->transform()->position(), Vector3(10.02f, 5.0f, 0.0f));
  // Unlike a kinematic MovePosition, this shows in the transform at once, before any frame.
  body->SetPosition(Vector3(-4.0f, 0.0f, 0.0f));
  ExpectNear(ball->transform()->position(), Vector3(-4.0f, 0.0f, 0.0f));
  Frame();
  ExpectNear(body->position(), Vector3(-3.98f, 0.0f, 0.0f));
  ExpectNear(body->velocity(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(RigidbodyTest, BodyOfAnInactiveObjectIsOutOfTheSimulation) {
  SphereCollider* ball = Ball("ball", Vector3(0.0f, 10.0f, 0.0f));
  Rigidbody* body = Body(ball->gameObject(), false);
  Frame(5);
  ball->gameObject()->SetActive(false);
  const float y = ball->transform()->position().y;
  Frame(5);
  EXPECT_EQ(ball->transform()->position().y, y);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 20.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)));
  // Written while the body is out of the simulation, the velocity has to be kept until the object
  // is active again. It replaces the speed of the earlier fall, so the ball rises in the next
  // frame.
  body->SetVelocity(Vector3(0.0f, 2.0f, 0.0f));
  ball->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 20.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)));
  Frame();
  EXPECT_GT(ball->transform()->position().y, y) << "back, with the velocity written while out";
}

TEST_F(RigidbodyTest, SleepsOnRequestAndWakesWhenPushed) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f))->gameObject(), false, false);
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  ExpectNear(body->velocity(), Vector3(0.0f));
  Frame();
  EXPECT_TRUE(body->IsSleeping());
  // The push wakes the body at once, although the velocity itself arrives only with the next step.
  body->AddForce(Vector3(0.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
  Frame();
  ExpectNear(body->velocity(), Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, RefusedMassIsLoggedOncePerChange) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f))->gameObject(), false, false);
  LogCapture capture;
  // The field keeps -1 over three frames, yet only the change is reported, not every frame that
  // finds it. The backend stays with the last accepted mass, 1.
  body->mass = -1.0f;
  Frame(3);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "PhysicsBackend.SetMass(): mass -1 is not a positive number, kept 1"))
      << capture.Lines()[0].text;
}

// Axis constraints -----------------------------------------------------------------------------------

RigidbodyConstraints Upright() {
  // Rotation about Y stays free, so an upright body can still turn on the spot.
  RigidbodyConstraints frozen;
  frozen.freezeRotationX = true;
  frozen.freezeRotationZ = true;
  return frozen;
}

// A runner's body: a dynamic capsule 1.8 high standing on the ground at the origin.
CapsuleCollider* RunnerCapsule(ComponentFixture& fixture) {
  // Half the height of 1.8 is 0.9, so the capsule's lower end touches y = 0.
  auto* capsule = fixture.Object("hero", Vector3(0.0f, 0.9f, 0.0f))->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  ComponentFixture::Body(capsule->gameObject(), false);
  return capsule;
}

struct KerbCase {
  const char* name;
  RigidbodyConstraints constraints;
  PhysicMaterial surface;
  bool upright;
  // Only true is checked; false makes no claim about how far the runner gets. upright is checked
  // both ways.
  bool overTheKerb;
};

std::ostream& operator<<(std::ostream& out, const KerbCase& c) { return out << c.name; }

// Minimum takes the lower value of the two surfaces, so zero wins over whatever friction the floor
// and the kerb have.
constexpr PhysicMaterial kFrictionless{0.0f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average};

const KerbCase kKerbCases[] = {
    // Friction at the kerb's edge holds it back, but it does not tip.
    {"RotationFrozenAboutXAndZ", Upright(), PhysicMaterial{}, true, false},
    {"RotationFrozenAndFrictionless", Upright(), kFrictionless, true, true},
    {"Free", RigidbodyConstraints{}, PhysicMaterial{}, false, false},
    {"FreeAndFrictionless", RigidbodyConstraints{}, kFrictionless, false, false},
};

struct KerbTest : RigidbodyTest, ::testing::WithParamInterface<KerbCase> {};

// A runner's capsule driven along x by a velocity write each physics step, over a 0.2 high kerb.
TEST_P(KerbTest, ARunnerDrivenIntoAKerbStaysUprightOnlyWithItsRotationFrozen) {
  Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 10.0f));
  // Spans x = 4 to 24 with its top at 0.2. At 6 per second the 100 steps of 0.02 allow 12 units,
  // enough to pass x = 10 if nothing holds the runner back.
  Box("kerb", Vector3(14.0f, 0.1f, 0.0f), Vector3(20.0f, 0.2f, 10.0f));
  CapsuleCollider* capsule = RunnerCapsule(*this);
  capsule->material = GetParam().surface;
  Rigidbody* body = capsule->attachedRigidbody();
  body->constraints = GetParam().constraints;
  HookRunner* runner = Runner();
  runner->onFixedUpdate = [body] {
    // Only x is replaced. Writing y as well would cancel gravity and the lift over the kerb's
    // edge.
    const Vector3 velocity = body->velocity();
    body->SetVelocity(Vector3(6.0f, velocity.y, velocity.z));
  };
  float lowestUp = 1.0f;
  for (int frame = 0; frame < 100; ++frame) {
    Frame();
    // The y part of the body's up axis is 1 when upright and 0 when lying flat. Keeping the lowest
    // value catches a tilt that is later undone; 0.5 means 60 degrees.
    lowestUp = std::min(lowestUp, (body->rotation() * Vector3(0.0f, 1.0f, 0.0f)).y);
  }
  if (GetParam().upright) {
    EXPECT_GT(lowestUp, 0.9999f);
  } else {
    EXPECT_LT(lowestUp, 0.5f) << "fell over";
  }
  if (GetParam().overTheKerb) {
    EXPECT_GT(body->position().x, 10.0f) << "ran on";
    // The capsule's centre stands 0.9 above the kerb's top at 0.2.
    EXPECT_NEAR(body->position().y, 1.1f, 0.02f) << "standing on the kerb";
  }
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Constraints, KerbTest, ::testing::ValuesIn(kKerbCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, FrozenAxesTakeNoPushOrTurnWhileTheFreeOnesDo) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f, 0.0f, 0.0f))->gameObject(), false, false);
  // Without drag the turn about Y keeps its full 2 over the ten frames and can be compared
  // closely.
  body->angularDrag = 0.0f;
  Frame();
  RigidbodyConstraints frozen = Upright();
  frozen.freezePositionZ = true;
  body->constraints = frozen;
  body->AddForce(Vector3(2.0f, 1.0f, 3.0f), ForceMode::VelocityChange);
  body->AddTorque(Vector3(1.0f, 2.0f, 3.0f), ForceMode::VelocityChange);
  Frame(10);
  ExpectNear(body->velocity(), Vector3(2.0f, 1.0f, 0.0f));
  ExpectNear(body->angularVelocity(), Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(body->position().z, 0.0f) << "kept on its plane";
  EXPECT_GT(body->position().x, 0.3f);

  // Freed again, the axes take pushes from the next step on.
  body->constraints = RigidbodyConstraints{};
  // The push refused earlier is not made up for: z gains exactly the 3 given now, and x and y keep
  // their speed.
  body->AddForce(Vector3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange);
  Frame();
  ExpectNear(body->velocity(), Vector3(2.0f, 1.0f, 3.0f));
}

TEST_F(RigidbodyTest, ARunnerWithItsDepthFrozenStaysOnItsPlaneWhenPushedAside) {
  Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 60.0f));
  // A crate that rolls into it from the side.
  Rigidbody* crate = Body(Box("crate", Vector3(0.0f, 0.5f, -3.0f), Vector3(1.0f))->gameObject(), false);
  CapsuleCollider* capsule = RunnerCapsule(*this);
  Rigidbody* body = capsule->attachedRigidbody();
  RigidbodyConstraints frozen = Upright();
  frozen.freezePositionZ = true;
  body->constraints = frozen;
  Frame();
  crate->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
  // Pushes the hero along its frozen axis directly, on top of the crate's impact, so both ways of
  // shifting it are covered.
  body->AddForce(Vector3(0.0f, 0.0f, 50.0f), ForceMode::Impulse);
  Frame(50);
  EXPECT_EQ(capsule->transform()->position().z, 0.0f);
  // Touching, the crate's centre is 0.5 + 0.4 = 0.9 from the hero's plane; the bound of 0.85
  // leaves 0.05 for overlap.
  EXPECT_LT(crate->position().z, -0.85f) << "the crate was stopped by the hero";
  EXPECT_GT((body->rotation() * Vector3(0.0f, 1.0f, 0.0f)).y, 0.999f);
}

}  // namespace
}  // namespace engine::physics_test
