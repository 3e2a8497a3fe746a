#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(hit.collider, knob);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.transform, crate->transform());

  Frame(100);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "fell onto the floor";
  EXPECT_NEAR(knob->transform()->position().y, 1.25f, 0.05f) << "and carried its child";
}

TEST_F(RigidbodyTest, ImpulseThenVelocityWriteInOneFrameGiveTheWrittenVelocityPlusImpulseOverMass) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f))->gameObject(), false, false);
  body->mass = 2.0f;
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
  ball->transform()->SetPosition(Vector3(10.0f, 5.0f, 0.0f));
  Frame();
  ExpectNear(ball->transform()->position(), Vector3(10.02f, 5.0f, 0.0f));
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
  body->AddForce(Vector3(0.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
  Frame();
  ExpectNear(body->velocity(), Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, RefusedMassIsLoggedOncePerChange) {
  Rigidbody* body = Body(Ball("ball", Vector3(0.0f))->gameObject(), false, false);
  LogCapture capture;
  body->mass = -1.0f;
  Frame(3);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "PhysicsBackend.SetMass(): mass -1 is not a positive number, kept 1"))
      << capture.Lines()[0].text;
}

}  // namespace
}  // namespace engine::physics_test
