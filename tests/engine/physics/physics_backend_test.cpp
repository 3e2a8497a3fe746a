/*
 * Drives PhysicsBackend directly through its handles and checks contact events, motion and the
 * answers to misuse. Most contact tests place named colliders, call the fixture's Step and compare
 * the lines it returns, so both the events and their order are fixed. Calls such as AddForce and
 * MovePosition wait for the next step, while Teleport and SetKinematicPose show at once, and the
 * motion tests check both sides of that line. The misuse tests expect one logged error and an
 * unharmed backend.
 */
#include "engine/physics/physics_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

constexpr float kTolerance = 1e-4f;
constexpr float kHalfTurn = 3.14159265f;

// The tolerance is absolute and applies to each component by itself. A failure is reported at a
// line in this helper, so the caller has to be found from the test's name.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Contacts ---------------------------------------------------------------------------------------

using ContactEventsTest = PhysicsFixture;

TEST_F(ContactEventsTest, TriggerEntersStaysEachStepThenExits) {
  // A size of 2 makes the zone reach from -1 to 1 on each axis. A ball of radius 0.5 is therefore
  // clear of it with its centre at -3 or at 3.
  Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  const BodyId body = Body(glm::vec3(-3.0f, 0.0f, 0.0f), true);
  On(body, "ball", ColliderShape::Sphere(0.5f));

  EXPECT_EQ(Step(), Lines{});
  physics.MovePosition(body, glm::vec3(0.0f));
  EXPECT_EQ(Step(), Lines{"enter trigger zone/ball"});
  EXPECT_EQ(Step(), Lines{"stay trigger zone/ball"});
  // Nothing has moved since the last step; a stay is sent again for as long as the overlap lasts.
  EXPECT_EQ(Step(), Lines{"stay trigger zone/ball"});
  physics.MovePosition(body, glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(Step(), Lines{"exit trigger zone/ball"});
  EXPECT_EQ(Step(), Lines{});
}

// Creation order decides twice: which events of one kind come first, and which collider of a pair
// is named first.
TEST_F(ContactEventsTest, EventsOfOneStepComeEntersThenStaysThenExitsEachInCreationOrder) {
  Static("zone1", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  Static("zone2", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(10.0f, 0.0f, 0.0f), true);
  Static("zone3", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(20.0f, 0.0f, 0.0f), true);
  const BodyId first = Body(glm::vec3(0.0f), true);
  const BodyId second = Body(glm::vec3(10.0f, 0.0f, 0.0f), true);
  const BodyId third = Body(glm::vec3(40.0f, 0.0f, 0.0f), true);
  On(first, "ball1", ColliderShape::Sphere(0.5f));
  On(second, "ball2", ColliderShape::Sphere(0.5f));
  On(third, "ball3", ColliderShape::Sphere(0.5f));

  EXPECT_EQ(Step(), (Lines{"enter trigger zone1/ball1", "enter trigger zone2/ball2"}));
  physics.MovePosition(second, glm::vec3(40.0f, 5.0f, 0.0f));
  // Together with the move above, this puts one event of each kind into a single step: ball3
  // enters zone3, ball1 stays in zone1 and ball2 leaves zone2. The enter must come first even
  // though zone3 was created last.
  physics.MovePosition(third, glm::vec3(20.0f, 0.0f, 0.0f));
  EXPECT_EQ(Step(), (Lines{"enter trigger zone3/ball3", "stay trigger zone1/ball1", "exit trigger zone2/ball2"}));
}

struct EndCase {
  const char* name;
  // Ends an overlap that already exists, in one of several ways. It runs between two steps, and
  // the exit is expected from the step that follows.
  std::function<void(PhysicsBackend&, ColliderId zone, ColliderId ball, BodyId body)> end;
};

const EndCase kEndCases[] = {
    {"BallDisabled", [](PhysicsBackend& p, ColliderId, ColliderId ball, BodyId) { p.SetColliderEnabled(ball, false); }},
    {"ZoneDisabled", [](PhysicsBackend& p, ColliderId zone, ColliderId, BodyId) { p.SetColliderEnabled(zone, false); }},
    {"BallDestroyed", [](PhysicsBackend& p, ColliderId, ColliderId ball, BodyId) { p.DestroyCollider(ball); }},
    {"BallOnLayerThatCollidesWithNothing",
     [](PhysicsBackend& p, ColliderId, ColliderId ball, BodyId) {
       // Clears layer 31 against every layer, itself included, before the ball is moved onto it.
       // The zone's own layer keeps its other pairings.
       for (int layer = 0; layer < kLayerCount; ++layer) p.SetLayersCollide(31, layer, false);
       p.SetColliderLayer(ball, 31);
     }},
    {"MatrixForbidsTheirLayers",
     [](PhysicsBackend& p, ColliderId, ColliderId, BodyId) { p.SetLayersCollide(0, 0, false); }},
    {"PairIgnored", [](PhysicsBackend& p, ColliderId zone, ColliderId ball, BodyId) { p.IgnorePair(ball, zone); }},
    {"BodyStopsDetectingCollisions",
     [](PhysicsBackend& p, ColliderId, ColliderId, BodyId body) { p.SetDetectCollisions(body, false); }},
    {"BodyDestroyed", [](PhysicsBackend& p, ColliderId, ColliderId, BodyId body) { p.DestroyBody(body); }},
    {"BallTeleportedAway",
     [](PhysicsBackend& p, ColliderId, ColliderId, BodyId body) {
       p.Teleport(body, Pose{glm::vec3(9.0f), {}});
     }},
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of its
// bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

// PhysicsFixture already brings the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
struct TriggerEndTest : PhysicsFixture, ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTest, AnOverlapThatEndsForAnyReasonExitsAtTheNextStep) {
  const ColliderId zone = Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  const BodyId body = Body(glm::vec3(0.0f), true);
  const ColliderId ball = On(body, "ball", ColliderShape::Sphere(0.5f));
  // The overlap has to exist first, or there would be nothing for the case to end.
  ASSERT_EQ(Step(), Lines{"enter trigger zone/ball"});

  GetParam().end(physics, zone, ball, body);
  EXPECT_EQ(Step(), Lines{"exit trigger zone/ball"});
  ASSERT_EQ(physics.Events().size(), 1u);
  const ContactEvent& exit = physics.Events()[0];
  // Holds for the cases that destroyed the ball or the body too: the exit still carries the old
  // handles, so a listener can tell what left. The ball is side 1 because the zone was created
  // before it.
  EXPECT_EQ(exit.colliders[1], ball);
  EXPECT_EQ(exit.bodies[1], body);
  // The exit is sent once; the pair is then forgotten.
  EXPECT_EQ(Step(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Reasons, TriggerEndTest, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, ColliderOffAndOnBetweenStepsEndsNothingAndBeginsNothing) {
  Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  const BodyId body = Body(glm::vec3(0.0f), true);
  const ColliderId ball = On(body, "ball", ColliderShape::Sphere(0.5f));
  ASSERT_EQ(Step(), Lines{"enter trigger zone/ball"});

  physics.SetColliderEnabled(ball, false);
  physics.SetColliderEnabled(ball, true);
  // Contacts are compared from step to step, so a collider that is off only between two steps was
  // never seen missing. The result is a plain stay, with no exit and enter pair.
  EXPECT_EQ(Step(), Lines{"stay trigger zone/ball"});
}

TEST_F(ContactEventsTest, IgnoringThenUnignoringATouchingPairExitsThenEntersAgain) {
  const ColliderId zone = Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  const BodyId body = Body(glm::vec3(0.0f), true);
  const ColliderId ball = On(body, "ball", ColliderShape::Sphere(0.5f));
  ASSERT_EQ(Step(), Lines{"enter trigger zone/ball"});

  physics.IgnorePair(zone, ball);
  // Asked with the colliders the other way round, because an ignored pair has no order.
  EXPECT_TRUE(physics.IsPairIgnored(ball, zone));
  EXPECT_EQ(Step(), Lines{"exit trigger zone/ball"});
  // The ball is still inside the zone, yet an ignored pair reports nothing after its one exit.
  EXPECT_EQ(Step(), Lines{});
  // Passing false lifts the ignore. The overlap then counts as new, so an enter follows and not a
  // stay.
  physics.IgnorePair(zone, ball, false);
  EXPECT_EQ(Step(), Lines{"enter trigger zone/ball"});
}

// The three colliders all overlap, two of them triggers, but none belongs to a body, so no pair
// among them is reported.
TEST_F(ContactEventsTest, ATriggerNeedsABodyOnOneSide) {
  Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  Static("rock", ColliderShape::Sphere(0.5f), glm::vec3(0.0f));
  Static("zone2", ColliderShape::Sphere(0.5f), glm::vec3(0.5f, 0.0f, 0.0f), true);
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(ContactEventsTest, TriggersOnBodiesMeetOtherTriggers) {
  Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f), true);
  On(Body(glm::vec3(0.5f, 0.0f, 0.0f)), "sensor", ColliderShape::Sphere(0.5f), glm::vec3(0.0f), true);
  EXPECT_EQ(Step(), Lines{"enter trigger zone/sensor"});
}

TEST_F(ContactEventsTest, ADroppedBodyLandsWithUpwardRelativeVelocityAndExitsWhenThrownUp) {
  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const BodyId ball = Body(glm::vec3(0.0f, 2.0f, 0.0f), false, true);
  On(ball, "ball", ColliderShape::Sphere(0.5f));

  // The centre falls from 2 to 0.5, so it lands after 1.5 m at about sqrt(2 * 9.81 * 1.5) = 5.4
  // m/s. The wide tolerance on that speed below leaves room for the fall being cut into steps.
  const std::optional<ContactEvent> landing = StepUntil("enter collision floor/ball", 100);
  ASSERT_TRUE(landing.has_value());
  // For the ball (side 1) the floor's velocity minus its own points up, at about the fall's speed.
  const glm::vec3 seenByBall = landing->RelativeVelocitySeenBy(1);
  EXPECT_NEAR(seenByBall.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.5f);
  EXPECT_NEAR(seenByBall.x, 0.0f, kTolerance);
  EXPECT_EQ(landing->bodies[1], ball);
  // The floor is a collider without a body, so its side of the event holds an unset handle.
  EXPECT_FALSE(landing->bodies[0].IsSet());
  const auto points = physics.ContactPoints(*landing);
  ASSERT_FALSE(points.empty());
  ExpectNear(ContactEvent::NormalSeenBy(points[0], 1), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(points[0].point.y, 0.0f, 0.1f);

  // Each step must bring the stay and nothing else: a contact that flickered while the ball
  // settles would show up as an extra exit or enter. The ASSERT stops at the first bad step and
  // names it.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(Step(), Lines{"stay collision floor/ball"}) << "step " << i;
  EXPECT_NEAR(physics.BodyPose(ball).position.y, 0.5f, 0.02f);

  physics.SetVelocity(ball, glm::vec3(0.0f, 8.0f, 0.0f));
  EXPECT_TRUE(StepUntil("exit collision floor/ball", 10).has_value());
  EXPECT_GT(physics.BodyPose(ball).position.y, 0.6f);
}

// A runner's capsule on a long floor, as the hero stands and runs on a level's ground: the contact
// begins once and holds, step after step, standing, running and falling asleep.
struct RestingCase {
  const char* name;
  // At 0 the velocity is never written, so a standing runner is left alone and can fall asleep.
  float runSpeed;      // written along x before every step, as the hero's movement does
  float floorLength;
};

std::ostream& operator<<(std::ostream& out, const RestingCase& c) { return out << c.name; }

const RestingCase kRestingCases[] = {
    {"StandingOnASmallFloor", 0.0f, 20.0f},
    {"StandingOnALevelsGround", 0.0f, 400.0f},
    {"RunningOnALevelsGround", 6.0f, 400.0f},
    {"WalkingOnALevelsGround", 0.8f, 400.0f},
};

struct RestingContactTest : PhysicsFixture, ::testing::WithParamInterface<RestingCase> {};

TEST_P(RestingContactTest, ACapsuleOnABoxEntersOnceAndNeverExits) {
  const RestingCase& c = GetParam();
  ColliderDesc floor;
  // The offset of -0.5 in the shape puts the floor's top at y 0 while the pose stays at height 0.
  floor.shape = ColliderShape::Box(glm::vec3(c.floorLength, 1.0f, 20.0f), glm::vec3(0.0f, -0.5f, 0.0f));
  // The runner starts off the floor's centre, as a level's hero starts near the start of its ground.
  floor.pose.position = glm::vec3(c.floorLength * 0.375f, 0.0f, 0.0f);
  // Both surfaces have friction 0 with Minimum, so the floor does not brake the runner between the
  // velocity writes.
  floor.material.friction = 0.0f;
  floor.material.frictionCombine = PhysicMaterialCombine::Minimum;
  Named("floor", physics.CreateCollider(floor));
  BodyDesc desc;
  // The capsule is 2 high and centred 1 above the body, so the body's origin is at its lowest
  // point. The runner starts 1 cm above the floor and has to drop onto it, which gives the single
  // enter.
  desc.pose.position = glm::vec3(0.0f, 0.01f, 0.0f);
  desc.useGravity = true;
  // Keeps the capsule from toppling over; turning about y stays free.
  desc.constraints.freezeRotationX = true;
  desc.constraints.freezeRotationZ = true;
  const BodyId runner = physics.CreateBody(desc);
  ColliderDesc capsule;
  capsule.shape = ColliderShape::Capsule(0.4f, 2.0f, 1, glm::vec3(0.0f, 1.0f, 0.0f));
  capsule.body = runner;
  capsule.material.friction = 0.0f;
  capsule.material.frictionCombine = PhysicMaterialCombine::Minimum;
  Named("runner", physics.CreateCollider(capsule));

  int enters = 0;
  int exits = 0;
  int firstExit = -1;
  // On the long floor, centred at 400 * 0.375 = 150, there are 350 m ahead of the runner. At speed
  // 6 the loop covers 9000 * kStep metres, which must stay below that, or running off the end
  // would cause a true exit.
  for (int i = 0; i < 1500; ++i) {
    if (c.runSpeed > 0.0f) {
      const glm::vec3 v = physics.Velocity(runner);
      // Only x is replaced. Writing y as well would wipe out what gravity and the contact have
      // done to the runner.
      physics.SetVelocity(runner, glm::vec3(c.runSpeed, v.y, v.z));
    }
    for (const std::string& line : Step()) {
      if (line == "enter collision floor/runner") ++enters;
      if (line == "exit collision floor/runner") {
        ++exits;
        // Kept for the failure message only, since the step of the first exit says more than the
        // count.
        if (firstExit < 0) firstExit = i;
      }
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0) << "first at step " << firstExit << ", y " << physics.BodyPose(runner).position.y;
}

INSTANTIATE_TEST_SUITE_P(Floors, RestingContactTest, ::testing::ValuesIn(kRestingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, SolidContactsFollowTheLayerMatrix) {
  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const BodyId ball = Body(glm::vec3(0.0f, 1.0f, 0.0f), false, true);
  On(ball, "ball", ColliderShape::Sphere(0.5f), glm::vec3(0.0f), false, 3);
  physics.SetLayersCollide(3, 0, false);
  // Set as (3, 0) and read as (0, 3): the matrix is symmetric.
  EXPECT_FALSE(physics.LayersCollide(0, 3));

  for (int i = 0; i < 60; ++i) ASSERT_EQ(Step(), Lines{});
  // The floor reaches from -1 to 0, so a centre below -1 shows that the ball went through it, and
  // the loop above that it did so without an event.
  EXPECT_LT(physics.BodyPose(ball).position.y, -1.0f);
}

TEST_F(ContactEventsTest, ARestingBodyMovedToANonCollidingLayerExitsAndFallsThrough) {
  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const BodyId crate = Body(glm::vec3(0.0f, 0.5f, 0.0f), false, true);
  const ColliderId box = On(crate, "crate", ColliderShape::Box(glm::vec3(1.0f)));
  // Steps the backend directly to let the crate settle; the events of these steps are not looked
  // at.
  for (int i = 0; i < 20; ++i) physics.Step(kStep);
  ASSERT_EQ(Step(), Lines{"stay collision floor/crate"});

  // The crate is still on its old layer here, so nothing changes for it until the next line moves
  // it to layer 5.
  physics.SetLayersCollide(5, 0, false);
  physics.SetColliderLayer(box, 5);
  EXPECT_EQ(Step(), Lines{"exit collision floor/crate"});
  // Nothing holds it up any more, not even contacts Bullet had cached before the change.
  EXPECT_NEAR(physics.Velocity(crate).y, physics.Gravity().y * kStep, 1e-3f);
  // Once the exit is out, falling through the floor must bring no further event.
  for (int i = 0; i < 30; ++i) ASSERT_EQ(Step(), Lines{});
  EXPECT_LT(physics.BodyPose(crate).position.y, -0.5f);
}

TEST_F(ContactEventsTest, KinematicBodiesMeetTriggersAndDynamicBodiesButNotStaticOrKinematicSolids) {
  Static("wall", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f));
  Static("zone", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(10.0f, 0.0f, 0.0f), true);
  const BodyId mover = Body(glm::vec3(-5.0f, 0.0f, 0.0f), true);
  On(mover, "mover", ColliderShape::Box(glm::vec3(1.0f)));
  // Overlaps the wall from the start. Neither this nor the mover arriving at the same place may
  // give an event, since a kinematic body's solid colliders meet neither static nor kinematic
  // ones.
  On(Body(glm::vec3(0.5f, 0.0f, 0.0f), true), "other", ColliderShape::Box(glm::vec3(1.0f)));
  const BodyId crate = Body(glm::vec3(20.0f, 0.0f, 0.0f));
  On(crate, "crate", ColliderShape::Box(glm::vec3(1.0f)));

  physics.MovePosition(mover, glm::vec3(0.0f));
  EXPECT_EQ(Step(), Lines{});
  // The mover ends exactly on its target, inside the wall: nothing pushes a kinematic body back
  // out.
  ExpectNear(physics.BodyPose(mover).position, glm::vec3(0.0f));

  physics.MovePosition(mover, glm::vec3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(Step(), Lines{"enter trigger zone/mover"});

  // The mover then covers 19 to 20 and the crate 19.5 to 20.5, so they overlap by half a metre.
  // The same step takes the mover out of the zone, which ends at 11.
  physics.MovePosition(mover, glm::vec3(19.5f, 0.0f, 0.0f));
  EXPECT_EQ(Step(), (Lines{"enter collision mover/crate", "exit trigger zone/mover"}));
  // The dynamic crate is the one that gives way, pushed along +x away from the mover.
  EXPECT_GT(physics.Velocity(crate).x, 0.0f);
}

TEST_F(ContactEventsTest, SwitchingToKinematicEndsStaticContactsAtTheNextStep) {
  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const BodyId ball = Body(glm::vec3(0.0f, 0.5f, 0.0f), false, true);
  On(ball, "ball", ColliderShape::Sphere(0.5f));
  ASSERT_TRUE(StepUntil("enter collision floor/ball", 5).has_value());

  // As a kinematic body the ball no longer has solid contacts with static colliders, so the
  // contact ends although nothing has moved.
  physics.SetKinematic(ball, true);
  EXPECT_TRUE(physics.IsKinematic(ball));
  EXPECT_EQ(Step(), Lines{"exit collision floor/ball"});
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(ContactEventsTest, AColliderTurnedTriggerWhileTouchingEndsItsCollisionAndBeginsATriggerContact) {
  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  // A centre at 0.45 with radius 0.5 sinks the ball 0.05 into the floor, so the contact begins on
  // the very first step.
  const BodyId ball = Body(glm::vec3(0.0f, 0.45f, 0.0f), false, true);
  const ColliderId sphere = On(ball, "ball", ColliderShape::Sphere(0.5f));
  ASSERT_EQ(Step(), Lines{"enter collision floor/ball"});

  physics.SetTrigger(sphere, true);
  // The touch itself never stops, but a trigger contact and a collision are tracked as different
  // things, so one begins and the other ends in the same step.
  EXPECT_EQ(Step(), (Lines{"enter trigger floor/ball", "exit collision floor/ball"}));
  // As a trigger the ball is no longer held up, and gravity gets hold of it at once.
  EXPECT_LT(physics.Velocity(ball).y, 0.0f);
}

TEST_F(ContactEventsTest, CompoundChildrenAreGatedAndReportedOneByOne) {
  Static("zone", ColliderShape::Box(glm::vec3(6.0f)), glm::vec3(0.0f), true);
  const BodyId body = Body(glm::vec3(0.0f), true);
  On(body, "left", ColliderShape::Sphere(0.5f), glm::vec3(-1.0f, 0.0f, 0.0f), false, 1);
  On(body, "right", ColliderShape::Sphere(0.5f), glm::vec3(1.0f, 0.0f, 0.0f), false, 2);
  // Both children lie inside the zone, which reaches from -3 to 3. With layer 2 barred from the
  // zone's layer 0, just the left child may be reported, so the filter works per collider and not
  // per body.
  physics.SetLayersCollide(2, 0, false);
  EXPECT_EQ(Step(), Lines{"enter trigger zone/left"});

  // Only the near child of this body touches the right child of the first (layer 2 meets layer 2).
  const BodyId other = Body(glm::vec3(1.8f, 5.0f, 0.0f));
  On(other, "far", ColliderShape::Sphere(0.5f), glm::vec3(0.0f, 5.0f, 0.0f));
  // This child ends up at (1.8, 0, 0), 0.8 from the right child against radii that sum to 1. It
  // lies inside the zone too, but being on layer 2 it gives no event with it.
  On(other, "near", ColliderShape::Sphere(0.5f), glm::vec3(0.0f, -5.0f, 0.0f), false, 2);
  EXPECT_EQ(Step(), (Lines{"enter collision right/near", "stay trigger zone/left"}));
}

TEST_F(ContactEventsTest, ColliderAttachedToANewBodyFallsWithItAndDetachedOneStaysPut) {
  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const ColliderId crate = Static("crate", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(0.0f, 3.0f, 0.0f));
  // Two colliders without bodies: the crate hangs in the air and nothing is reported.
  EXPECT_EQ(Step(), Lines{});

  const BodyId body = Body(glm::vec3(0.0f, 3.0f, 0.0f), false, true);
  // The new body stands exactly where the crate is, so an identity pose relative to it leaves the
  // crate in place.
  physics.AttachCollider(crate, body, Pose{});
  EXPECT_EQ(physics.ColliderBody(crate), body);
  ASSERT_TRUE(StepUntil("enter collision floor/crate", 100).has_value());

  // Read before detaching, because the crate must keep this world pose once the body no longer
  // carries it.
  const Pose resting = physics.ColliderWorldPose(crate);
  physics.DetachCollider(crate);
  EXPECT_FALSE(physics.ColliderBody(crate).IsSet());
  ExpectNear(physics.ColliderWorldPose(crate).position, resting.position);
  // With no body on either side the pair can no longer be in contact, so the crate exits while
  // still lying on the floor.
  EXPECT_EQ(Step(), Lines{"exit collision floor/crate"});
}

TEST_F(ContactEventsTest, DestroyingABodyLeavesItsCollidersWhereTheyAre) {
  const BodyId body = Body(glm::vec3(1.0f, 2.0f, 3.0f));
  const ColliderId ball = On(body, "ball", ColliderShape::Sphere(0.5f), glm::vec3(0.0f, 1.0f, 0.0f));
  physics.DestroyBody(body);
  EXPECT_FALSE(physics.HasBody(body));
  EXPECT_TRUE(physics.HasCollider(ball));
  EXPECT_FALSE(physics.ColliderBody(ball).IsSet());
  // The body's position plus the collider's offset of 1 along y: the world pose is kept when the
  // body goes.
  ExpectNear(physics.ColliderWorldPose(ball).position, glm::vec3(1.0f, 3.0f, 3.0f));
}

// A body made after others were destroyed (and may take what they left) has only its own shape.
TEST_F(ContactEventsTest, ABodyMadeAfterDestroyedOnesHasOnlyItsOwnColliders) {
  const BodyId old = Body(glm::vec3(0.0f, 5.0f, 0.0f));
  const ColliderId oldBall = On(old, "oldBall", ColliderShape::Sphere(0.5f));
  const ColliderId oldWing = On(old, "oldWing", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(3.0f, 0.0f, 0.0f));
  // Destroying the body leaves its colliders in the world, so they have to be destroyed one by
  // one, or the probes below would still hit them.
  physics.DestroyBody(old);
  physics.DestroyCollider(oldBall);
  physics.DestroyCollider(oldWing);

  const BodyId pair = Body(glm::vec3(10.0f, 5.0f, 0.0f));
  const ColliderId left = On(pair, "left", ColliderShape::Sphere(0.5f), glm::vec3(-1.0f, 0.0f, 0.0f));
  const ColliderId right = On(pair, "right", ColliderShape::Sphere(0.5f), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  struct Probe {
    float x;
    std::optional<ColliderId> hit;
  };
  // The probes at 0 and 3 look where the old ball and wing were, those at 9 and 11 at the new
  // pair's own colliders. The one at 13 is 10 + 3, where the wing would be if the new body had
  // taken over its offset.
  const Probe probes[] = {{3.0f, std::nullopt}, {0.0f, std::nullopt}, {9.0f, left}, {11.0f, right}, {13.0f, std::nullopt}};
  for (const Probe& probe : probes) {
    const std::optional<QueryHit> hit = physics.Raycast(glm::vec3(probe.x, 10.0f, 0.0f), down);
    EXPECT_EQ(hit ? std::optional<ColliderId>(hit->collider) : std::nullopt, probe.hit) << "x " << probe.x;
    if (hit) {
      EXPECT_EQ(hit->body, pair) << "x " << probe.x;
    }
  }

  // Destroyed again and remade with one collider: it falls as that one alone.
  physics.DestroyBody(pair);
  physics.DestroyCollider(left);
  physics.DestroyCollider(right);
  Static("floor", ColliderShape::Box(glm::vec3(40.0f, 1.0f, 40.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const BodyId drop = Body(glm::vec3(10.0f, 2.0f, 0.0f), false, true);
  On(drop, "drop", ColliderShape::Sphere(0.5f));
  // The ray ends at 10 - 9.5 = 0.5, above the floor, and runs beside the ball, which reaches only
  // to x 10.5. Anything it hit would be a leftover of the pair's right collider.
  EXPECT_FALSE(physics.Raycast(glm::vec3(11.0f, 10.0f, 0.0f), down, 9.5f).has_value());
  ASSERT_TRUE(StepUntil("enter collision floor/drop", 200).has_value());
  ExpectNear(physics.BodyPose(drop).position, glm::vec3(10.0f, 0.5f, 0.0f), 0.05f);
}

// Motion -----------------------------------------------------------------------------------------

using BodyMotionTest = PhysicsFixture;

// A force waits for the step, so the velocity written after it does not wipe it out: 3 + 4 / 2 = 5
// once stepped. Until then the velocity reads as exactly what was written.
TEST_F(BodyMotionTest, AnImpulseThenAVelocityWriteEndsAtTheWrittenVelocityPlusImpulseOverMass) {
  const BodyId body = Body(glm::vec3(0.0f), false, false, 2.0f);
  physics.AddForce(body, glm::vec3(4.0f, 0.0f, 0.0f), ForceMode::Impulse);
  physics.SetVelocity(body, glm::vec3(3.0f, 0.0f, 0.0f));
  ExpectNear(physics.Velocity(body), glm::vec3(3.0f, 0.0f, 0.0f));
  physics.Step(kStep);
  ExpectNear(physics.Velocity(body), glm::vec3(5.0f, 0.0f, 0.0f));
}

struct ModeCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one step, for 10 units on a mass of 2
};

// The first two modes are spread over the step and so carry kStep, and Force and Impulse are
// divided by the mass of 2. The 10 units arrive as 6 and 4, which also shows that forces add up.
const ModeCase kModeCases[] = {
    {"Force", ForceMode::Force, 10.0f / 2.0f * kStep},
    {"Acceleration", ForceMode::Acceleration, 10.0f * kStep},
    {"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
    {"VelocityChange", ForceMode::VelocityChange, 10.0f},
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

struct ForceModeTest : PhysicsFixture, ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ForcesCollectUntilTheNextStepAndThenMoveTheBody) {
  const BodyId body = Body(glm::vec3(0.0f), false, false, 2.0f);
  physics.AddForce(body, glm::vec3(6.0f, 0.0f, 0.0f), GetParam().mode);
  physics.AddForce(body, glm::vec3(4.0f, 0.0f, 0.0f), GetParam().mode);
  ExpectNear(physics.Velocity(body), glm::vec3(0.0f));
  physics.Step(kStep);
  ExpectNear(physics.Velocity(body), glm::vec3(GetParam().expectedSpeed, 0.0f, 0.0f));
  // The position already moves with the new speed, so the velocity is updated before the pose.
  ExpectNear(physics.BodyPose(body).position, glm::vec3(GetParam().expectedSpeed * kStep, 0.0f, 0.0f));
  // A second step without new forces must leave the speed alone: what was collected is used once
  // and then cleared.
  physics.Step(kStep);
  ExpectNear(physics.Velocity(body), glm::vec3(GetParam().expectedSpeed, 0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(BodyMotionTest, GravityThenDragGiveOneSymplecticEulerStep) {
  BodyDesc desc;
  desc.pose.position = glm::vec3(0.0f, 10.0f, 0.0f);
  desc.velocity = glm::vec3(2.0f, 0.0f, 0.0f);
  desc.drag = 0.5f;
  const BodyId body = physics.CreateBody(desc);
  physics.Step(kStep);
  // Gravity is added first and drag then divides the sum by 1 + drag * step, so drag slows the
  // velocity but can never reverse it. The position below uses this new velocity. Gravity was not
  // switched on here, so it is the default of BodyDesc.
  const glm::vec3 velocity = (glm::vec3(2.0f, 0.0f, 0.0f) + physics.Gravity() * kStep) / (1.0f + 0.5f * kStep);
  ExpectNear(physics.Velocity(body), velocity);
  ExpectNear(physics.BodyPose(body).position, glm::vec3(0.0f, 10.0f, 0.0f) + velocity * kStep);
}

TEST_F(BodyMotionTest, ForcesInTheBodysAxesAndAtAPointTurnWithIt) {
  BodyDesc desc;
  // A quarter turn about y takes the body's +x to the world's -z, which is where the relative
  // force must push.
  desc.pose.rotation = glm::angleAxis(kHalfTurn / 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
  desc.useGravity = false;
  // Drag would take some of the spin away within the step and spoil the exact 10.
  desc.angularDrag = 0.0f;
  const BodyId body = physics.CreateBody(desc);
  // Gives the body its inertia: 2/5 * 1 * 0.5^2 = 0.1 for a solid sphere.
  On(body, "ball", ColliderShape::Sphere(0.5f));
  physics.AddRelativeForce(body, glm::vec3(1.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
  // A sphere of mass 1 and radius 0.5 has inertia 0.1: an impulse of 1 on an arm of 1 spins it at 10.
  physics.AddForceAtPosition(body, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f, 0.0f, 0.0f), ForceMode::Impulse);
  physics.Step(kStep);
  // Written as a sum to show both pushes: the relative one along -z and the impulse along +z
  // cancel. The impulse still turns the body, with (1, 0, 0) x (0, 0, 1) = (0, -1, 0) divided by
  // 0.1.
  ExpectNear(physics.Velocity(body), glm::vec3(0.0f, 0.0f, -1.0f) + glm::vec3(0.0f, 0.0f, 1.0f));
  ExpectNear(physics.AngularVelocity(body), glm::vec3(0.0f, -10.0f, 0.0f), 1e-3f);
}

struct ExplosionCase {
  const char* name;
  glm::vec3 position;
  float upwardsModifier;
  glm::vec3 expectedVelocity;  // an impulse of 8 from the origin, radius 4, mass 1
};

// The strength is 8 * (1 - distance / 4), so 6 at distance 1 and 4 at distance 2. For Lifted the
// push is aimed as if from 2 m lower, along (1, 1, 0) / sqrt(2), while the strength still uses the
// true distance of 2. At the very centre there is no direction to take, so the full 8 goes
// straight up.
const ExplosionCase kExplosionCases[] = {
    {"Near", glm::vec3(1.0f, 0.0f, 0.0f), 0.0f, glm::vec3(6.0f, 0.0f, 0.0f)},
    {"Farther", glm::vec3(0.0f, 0.0f, -2.0f), 0.0f, glm::vec3(0.0f, 0.0f, -4.0f)},
    {"AtTheRadius", glm::vec3(4.0f, 0.0f, 0.0f), 0.0f, glm::vec3(0.0f)},
    {"Beyond", glm::vec3(5.0f, 0.0f, 0.0f), 0.0f, glm::vec3(0.0f)},
    {"Lifted", glm::vec3(2.0f, 0.0f, 0.0f), 2.0f, glm::vec3(4.0f, 4.0f, 0.0f) / std::sqrt(2.0f)},
    {"AtTheCentre", glm::vec3(0.0f), 0.0f, glm::vec3(0.0f, 8.0f, 0.0f)},
};

void PrintTo(const ExplosionCase& c, std::ostream* out) { *out << c.name; }

struct ExplosionTest : PhysicsFixture, ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, ExplosionForceFallsOffLinearlyToTheRadius) {
  const BodyId body = Body(GetParam().position);
  physics.AddExplosionForce(body, 8.0f, glm::vec3(0.0f), 4.0f, GetParam().upwardsModifier, ForceMode::Impulse);
  physics.Step(kStep);
  ExpectNear(physics.Velocity(body), GetParam().expectedVelocity);
}

INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest, ::testing::ValuesIn(kExplosionCases),
                         [](const ::testing::TestParamInfo<ExplosionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(BodyMotionTest, KinematicBodyMovesToItsTargetWithTheVelocityThatTakesItThere) {
  const BodyId body = Body(glm::vec3(0.0f), true, true);
  physics.MovePosition(body, glm::vec3(1.0f, 0.0f, 0.0f));
  // A kinematic body ignores forces, and the gravity it was created with as well; the checks below
  // would otherwise be far off.
  physics.AddForce(body, glm::vec3(100.0f), ForceMode::VelocityChange);
  ExpectNear(physics.BodyPose(body).position, glm::vec3(0.0f));
  physics.Step(kStep);
  ExpectNear(physics.BodyPose(body).position, glm::vec3(1.0f, 0.0f, 0.0f));
  // The speed that covers 1 m in one step. The tolerance is wider because this number is much
  // larger than the others compared here.
  ExpectNear(physics.Velocity(body), glm::vec3(1.0f / kStep, 0.0f, 0.0f), 1e-2f);
  physics.Step(kStep);
  ExpectNear(physics.BodyPose(body).position, glm::vec3(1.0f, 0.0f, 0.0f));
  // With no new target the body stands still, so the velocity must fall back to 0 and not stay at
  // its last value.
  ExpectNear(physics.Velocity(body), glm::vec3(0.0f));
}

TEST_F(BodyMotionTest, KinematicPoseIsSeenAtOnceAndItsVelocityComesAtTheStep) {
  const BodyId body = Body(glm::vec3(0.0f), true);
  const ColliderId ball = On(body, "ball", ColliderShape::Sphere(0.5f));
  // Gives the body a stepped pose at the origin, from which the velocity is worked out later.
  physics.Step(kStep);
  physics.SetKinematicPose(body, Pose{glm::vec3(0.5f, 0.0f, 0.0f)});
  // The second write replaces the first, and both come before a step. The velocity must therefore
  // cover the whole way from 0 to 1; measured from the first write it would be half as large.
  physics.SetKinematicPose(body, Pose{glm::vec3(1.0f, 0.0f, 0.0f)});
  ExpectNear(physics.ColliderBounds(ball).Centre(), glm::vec3(1.0f, 0.0f, 0.0f));
  // Queries see the new pose without a step, unlike after MovePosition, but the velocity does not
  // change until the step.
  EXPECT_EQ(physics.OverlapSphere(glm::vec3(1.0f, 0.0f, 0.0f), 0.1f).size(), 1u);
  ExpectNear(physics.Velocity(body), glm::vec3(0.0f));
  physics.Step(kStep);
  ExpectNear(physics.BodyPose(body).position, glm::vec3(1.0f, 0.0f, 0.0f));
  // From the last step's pose.
  ExpectNear(physics.Velocity(body), glm::vec3(1.0f / kStep, 0.0f, 0.0f), 1e-2f);
  physics.Step(kStep);
  ExpectNear(physics.Velocity(body), glm::vec3(0.0f));
}

TEST_F(BodyMotionTest, DynamicMovePositionPlacesTheBodyAndKeepsItsVelocity) {
  const BodyId body = Body(glm::vec3(0.0f));
  physics.SetVelocity(body, glm::vec3(1.0f, 0.0f, 0.0f));
  physics.MovePosition(body, glm::vec3(5.0f, 0.0f, 0.0f));
  physics.Step(kStep);
  // The body is placed at the target first and then moves on for one step at its own speed of 1,
  // ending kStep further.
  ExpectNear(physics.BodyPose(body).position, glm::vec3(5.0f + kStep, 0.0f, 0.0f));
  ExpectNear(physics.Velocity(body), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(BodyMotionTest, TeleportSetsThePoseAtOnceAndDropsAPendingMove) {
  const BodyId body = Body(glm::vec3(0.0f));
  physics.SetVelocity(body, glm::vec3(1.0f, 0.0f, 0.0f));
  physics.MovePosition(body, glm::vec3(5.0f, 0.0f, 0.0f));
  const glm::quat turned = glm::angleAxis(kHalfTurn, glm::vec3(0.0f, 0.0f, 1.0f));
  physics.Teleport(body, Pose{glm::vec3(0.0f, 7.0f, 0.0f), turned});
  ExpectNear(physics.BodyPose(body).position, glm::vec3(0.0f, 7.0f, 0.0f));
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(physics.BodyPose(body).rotation, turned)), 1.0f, kTolerance);
  physics.Step(kStep);
  // Had the pending move survived, x would be near 5. The velocity does survive the teleport and
  // carries the body on by kStep.
  ExpectNear(physics.BodyPose(body).position, glm::vec3(kStep, 7.0f, 0.0f));
}

TEST_F(BodyMotionTest, ASleepingBodyStaysPutUntilWokenAndRestingBodiesFallAsleep) {
  const BodyId body = Body(glm::vec3(0.0f, 5.0f, 0.0f), false, true);
  physics.Sleep(body);
  EXPECT_TRUE(physics.IsSleeping(body));
  // Gravity is on for this body, so staying at 5 shows that sleep holds it.
  for (int i = 0; i < 10; ++i) physics.Step(kStep);
  ExpectNear(physics.BodyPose(body).position, glm::vec3(0.0f, 5.0f, 0.0f));
  physics.WakeUp(body);
  EXPECT_FALSE(physics.IsSleeping(body));
  physics.Step(kStep);
  EXPECT_LT(physics.BodyPose(body).position.y, 5.0f);

  Static("floor", ColliderShape::Box(glm::vec3(20.0f, 1.0f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
  const BodyId resting = Body(glm::vec3(3.0f, 0.5f, 0.0f), false, true);
  On(resting, "resting", ColliderShape::Sphere(0.5f));
  const BodyId restless = Body(glm::vec3(-3.0f, 0.5f, 0.0f), false, true);
  On(restless, "restless", ColliderShape::Sphere(0.5f));
  // With a threshold of 0 the body never counts as slow enough, so it stays awake although it
  // rests just like its neighbour.
  physics.SetSleepThreshold(restless, 0.0f);
  for (int i = 0; i < 200; ++i) physics.Step(kStep);
  EXPECT_TRUE(physics.IsSleeping(resting));
  EXPECT_FALSE(physics.IsSleeping(restless));
  // A sleeping body keeps its contacts.
  EXPECT_EQ(Step(), (Lines{"stay collision floor/resting", "stay collision floor/restless"}));
}

// Failures ---------------------------------------------------------------------------------------

struct MisuseCase {
  const char* name;
  // Gets the handle of a destroyed body and a collider that is alive. Some cases also check inside
  // the call what came back or what was put in place of the bad value.
  std::function<void(PhysicsBackend&, BodyId destroyed, ColliderId collider)> call;
  const char* line;
};

const MisuseCase kMisuseCases[] = {
    {"SetVelocityOnDestroyedBody",
     [](PhysicsBackend& p, BodyId destroyed, ColliderId) { p.SetVelocity(destroyed, glm::vec3(1.0f)); },
     "PhysicsBackend.SetVelocity(): unknown body, nothing done"},
    {"VelocityOfDestroyedBody",
     [](PhysicsBackend& p, BodyId destroyed, ColliderId) { EXPECT_EQ(p.Velocity(destroyed), glm::vec3(0.0f)); },
     "PhysicsBackend.Velocity(): unknown body, answered the default"},
    {"ColliderOnDestroyedBody",
     [](PhysicsBackend& p, BodyId destroyed, ColliderId) {
       ColliderDesc desc;
       desc.body = destroyed;
       // The collider must not quietly become a static one when its body is unknown; the caller
       // gets an unset handle instead.
       EXPECT_FALSE(p.CreateCollider(desc).IsSet());
     },
     "PhysicsBackend.CreateCollider(): unknown body, no collider created"},
    {"StepOfZero", [](PhysicsBackend& p, BodyId, ColliderId) { p.Step(0.0f); },
     "PhysicsBackend.Step(): step of 0 s is not a positive number, nothing stepped"},
    {"LayerOutOfRange", [](PhysicsBackend& p, BodyId, ColliderId collider) { p.SetColliderLayer(collider, 32); },
     "PhysicsBackend.SetColliderLayer(): layer 32 is outside 0-31, nothing done"},
    {"NegativeMass",
     [](PhysicsBackend& p, BodyId, ColliderId) {
       BodyDesc desc;
       desc.mass = -1.0f;
       // The bad mass is replaced by 1, and the body is still created and usable.
       EXPECT_EQ(p.Mass(p.CreateBody(desc)), 1.0f);
     },
     "PhysicsBackend.CreateBody(): mass -1 is not a positive number, used 1"},
    {"NegativeRadius",
     [](PhysicsBackend& p, BodyId, ColliderId collider) {
       p.SetShape(collider, ColliderShape::Sphere(-2.0f));
       // A negative radius keeps its size and loses its sign, so -2 becomes 2 rather than a
       // default.
       EXPECT_EQ(p.Shape(collider).radius, 2.0f);
     },
     "PhysicsBackend.SetShape(): shape has a negative or broken size or axis, mended it"},
    {"VelocityNotFinite",
     [](PhysicsBackend& p, BodyId, ColliderId) {
       const BodyId body = p.CreateBody(BodyDesc{});
       p.SetVelocity(body, glm::vec3(std::nanf(""), 0.0f, 0.0f));
       EXPECT_EQ(p.Velocity(body), glm::vec3(0.0f));
     },
     "PhysicsBackend.SetVelocity(): velocity is not finite, nothing done"},
    {"IgnoreWithDestroyedCollider",
     [](PhysicsBackend& p, BodyId, ColliderId collider) {
       // The backend in this test has created a single collider, so this handle matches nothing.
       p.IgnorePair(collider, ColliderId{7, 3});
     },
     "PhysicsBackend.IgnorePair(): unknown collider, nothing done"},
};

void PrintTo(const MisuseCase& c, std::ostream* out) { *out << c.name; }

struct MisuseTest : ::testing::TestWithParam<MisuseCase> {};

TEST_P(MisuseTest, IsLoggedAndChangesNothing) {
  PhysicsBackend physics;
  const BodyId destroyed = physics.CreateBody(BodyDesc{});
  physics.DestroyBody(destroyed);
  const ColliderId collider = physics.CreateCollider(ColliderDesc{});
  // Created after the setup, so just the messages of the call under test are counted.
  LogCapture capture;
  GetParam().call(physics, destroyed, collider);
  // Exactly one line: a bad call is neither silent nor reported twice. The ASSERT also protects
  // the read of the first line below.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().line)) << capture.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Calls, MisuseTest, ::testing::ValuesIn(kMisuseCases),
                         [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST(PhysicsHandlesTest, AReusedSlotDoesNotAnswerToTheOldHandle) {
  PhysicsBackend physics;
  const BodyId old = physics.CreateBody(BodyDesc{});
  physics.DestroyBody(old);
  const BodyId reused = physics.CreateBody(BodyDesc{});
  // The slot really is used again, which gives the rest of the test its meaning. The two handles
  // must still differ, so comparing them has to take in more than the index, and an old handle
  // cannot reach the new body.
  EXPECT_EQ(reused.index, old.index);
  EXPECT_NE(reused, old);
  EXPECT_FALSE(physics.HasBody(old));
  EXPECT_TRUE(physics.HasBody(reused));
}

}  // namespace
}  // namespace engine::physics_test
