/*
 * Checks how a follower keeps its distance from a leader: on which axes, at which point of the
 * frame, and with or without smoothing. Make builds a world with both objects, and the first step
 * measures the offset between them. Tests then move the leader, step again and compare the
 * position with fixed values or with Damped, which repeats the smoothing by itself. Further tests
 * cover snapping into place, attaching to the leader and finding it by tag or name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math_utils.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "tests/framework/scene_behaviours/follow_test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using follow_testing::FollowWorld;
using game::FollowXYZ;
using When = FollowXYZ::FollowWhen;

// Failures do not stop the test, so one call can report all three components.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A follower 2 behind, 5 above and 1 right of its leader, following in the given mode.
struct FollowXYZTest : testing::Test {
  // Runs setUp last, so a test can override whatever is set here before the first frame sees it.
  void Make(When when, const std::function<void(FollowXYZ&)>& setUp = {}) {
    fixture = std::make_unique<FollowWorld>([&](World& w) {
      leader = FollowWorld::At(w, "Leader", {0, 0, 0});
      GameObject* follower = FollowWorld::At(w, "Follower", {1, 5, -2});
      follow = follower->AddComponent<FollowXYZ>();
      follow->followObject = engine::Ref<engine::Transform>(leader->transform());
      follow->followWhen = when;
      if (setUp) setUp(*follow);
    });
  }
  [[nodiscard]] Vector3 FollowerAt() const { return follow->transform()->position(); }

  // Holds the world in which leader and follow live, so both pointers are good only as long as
  // this stands.
  std::unique_ptr<FollowWorld> fixture;
  GameObject* leader = nullptr;
  FollowXYZ* follow = nullptr;
};

struct AxisCase {
  bool x, y, z;
  Vector3 expected;  // after the leader moved to (10, 10, 10)
};
std::ostream& operator<<(std::ostream& os, const AxisCase& c) {
  return os << "axes " << c.x << c.y << c.z;
}

struct FollowXYZAxisTest : FollowXYZTest, testing::WithParamInterface<AxisCase> {};

TEST_P(FollowXYZAxisTest, FollowsTheChosenAxesKeepingTheFirstFrameOffset) {
  const AxisCase& c = GetParam();
  Make(When::EveryFrame, [&](FollowXYZ& f) {
    f.x = c.x;
    f.y = c.y;
    f.z = c.z;
    f.offset = Vector3(100.0f);  // replaced by the measured offset in the first frame
  });
  // The leader is still at the origin, so the measured offset equals the follower's own start
  // position.
  fixture->world.Step(0.02f);
  ExpectNear(follow->offset, {1, 5, -2});
  ExpectNear(FollowerAt(), {1, 5, -2});
  leader->transform()->SetPosition({10, 10, 10});
  fixture->world.Step(0.02f);
  ExpectNear(FollowerAt(), c.expected);
  if (!c.x && !c.y && !c.z) ExpectNear(follow->velocity, {0, 0, 0});
}

// Followed axes end at the leader's 10 plus the offset: 10 + 1 = 11, 10 + 5 = 15 and 10 - 2 = 8.
// The others stay at the start values 1, 5 and -2.
const AxisCase kAxisCases[] = {
    {true, true, true, {11, 15, 8}},
    {true, false, true, {11, 5, 8}},
    {false, true, false, {1, 15, -2}},
    {false, false, false, {1, 5, -2}},
};
INSTANTIATE_TEST_SUITE_P(Axes, FollowXYZAxisTest, testing::ValuesIn(kAxisCases));

// Runs `n` smooth-damp follows from `from` towards `goal` with the step `dt`.
Vector3 Damped(Vector3 from, const Vector3& goal, float smoothing, float dt, int n) {
  // Starts at zero, like a follower resting on its goal, and carries over from one call to the
  // next; resetting it inside the loop would give a slower approach.
  Vector3 v(0.0f);
  for (int i = 0; i < n; ++i) from = engine::Mathf::SmoothDamp(from, goal, v, smoothing, engine::Mathf::Infinity, dt);
  return from;
}

TEST_F(FollowXYZTest, AfterFramePerPhysicsStepFollowsOncePerStepOfTheFrame) {
  Make(When::AfterFramePerPhysicsStep, [](FollowXYZ& f) {
    // Smoothing makes the number of follows visible: a hard follow would land on the same spot
    // after one as after three.
    f.smoothFollow = true;
    f.smoothingWeight = 0.5f;
  });
  fixture->world.Step(0.02f);  // first frame: offset measured, one step counted and followed
  const Vector3 start = FollowerAt();
  leader->transform()->SetPosition({10, 0, 0});
  // Shorter than the fixed step: no physics step, so no follow at all.
  fixture->world.Step(0.01f);
  ExpectNear(FollowerAt(), start);
  // The count of physics steps waiting to be followed is used up by the end of the frame.
  EXPECT_EQ(follow->lateFixedUpdate, 0);
  // 0.01 left over plus 0.05 makes three steps: three follows with this frame's delta.
  fixture->world.Step(0.05f);
  EXPECT_EQ(follow->lateFixedUpdate, 0);
  // The goal is the leader's (10, 0, 0) plus the offset (1, 5, -2). Three follows of 0.05 s are
  // expected, not one for the whole frame.
  ExpectNear(FollowerAt(), Damped(start, {11, 5, -2}, 0.5f, 0.05f, 3));
}

// Records where the follower stands after each physics step.
class StepProbe : public engine::Behaviour {
 public:
  // Must be set before the first physics step, since FixedUpdate reads it without a check.
  engine::Transform* watched = nullptr;
  std::vector<Vector3> seen;
  void FixedUpdate() override { seen.push_back(watched->position()); }
};

TEST_F(FollowXYZTest, PhysicsStepModeFollowsInsideEachStepWithTheFixedDelta) {
  StepProbe* probe = nullptr;
  Make(When::PhysicsStep, [&](FollowXYZ& f) {
    f.smoothFollow = true;
    f.smoothingWeight = 0.5f;
    // Added after the FollowXYZ on the same object. The comparison below needs the probe to run
    // after the follow within a step; otherwise its records would be one follow behind.
    probe = f.gameObject()->AddComponent<StepProbe>();
    probe->watched = f.transform();
  });
  fixture->world.Step(0.02f);
  const Vector3 start = FollowerAt();
  leader->transform()->SetPosition({10, 0, 0});
  // Drops what was recorded in the first frame, so that the indices below count from the leader's
  // move.
  probe->seen.clear();
  fixture->world.Step(0.06f);
  // Stops the test on a wrong count, because the loop below reads three entries.
  ASSERT_EQ(probe->seen.size(), 3u);
  // Entry i has seen i + 1 follows, each with the fixed 0.02 s and not the frame's 0.06 s.
  for (int i = 0; i < 3; ++i) ExpectNear(probe->seen[i], Damped(start, {11, 5, -2}, 0.5f, 0.02f, i + 1));
}

TEST_F(FollowXYZTest, ResetPositionSnapsTheChosenAxesAndRestoresTheFlags) {
  Make(When::AfterFrame, [](FollowXYZ& f) {
    f.smoothFollow = true;
    f.smoothingWeight = 1.0f;
  });
  fixture->world.Step(0.02f);
  leader->transform()->SetPosition({10, 10, 10});
  // No step follows, so the call itself must move the follower. It jumps to 11 and 15 despite the
  // smoothing, while z stays at -2 instead of going to 8.
  follow->ResetPosition(true, true, false);
  ExpectNear(FollowerAt(), {11, 15, -2});
  EXPECT_TRUE(follow->smoothFollow);
  // The call left z out, but the component's own z flag must still be on afterwards.
  EXPECT_TRUE(follow->x && follow->y && follow->z);
}

// Answers the attach message.
class AttachProbe : public engine::Behaviour {
 public:
  int attached = 0;
  void OnFollowXYZAttach() { ++attached; }
};

TEST_F(FollowXYZTest, AttachOnAwakeTellsItsObjectParentsAndStops) {
  // The attach message reaches the probe by name, so class and method are registered before the
  // scene is built.
  engine::ClassDB::Class<AttachProbe, engine::Behaviour>("FollowXYZTest.AttachProbe")
      .Method("OnFollowXYZAttach", &AttachProbe::OnFollowXYZAttach);
  AttachProbe* probe = nullptr;
  Make(When::EveryFrame, [&](FollowXYZ& f) {
    f.attachOnAwake = true;
    probe = f.gameObject()->AddComponent<AttachProbe>();
  });
  fixture->world.Step(0.02f);
  EXPECT_EQ(probe->attached, 1);
  EXPECT_EQ(follow->transform()->parent(), leader->transform());
  ExpectNear(FollowerAt(), {1, 5, -2});
  // Once parented, the follower moves with the leader, and the component has nothing left to do.
  EXPECT_FALSE(follow->enabled());
}

TEST_F(FollowXYZTest, FollowObjectFoundByTagOrNameAndAnUndefinedTagIsReported) {
  engine::LogCapture log;
  GameObject* named = nullptr;
  // Built without Make, because this scene needs two followers whose followObject is left unset,
  // so that the lookup runs.
  fixture = std::make_unique<FollowWorld>([&](World& w) {
    FollowWorld::At(w, "Tagged", {3, 0, 0})->SetTag("Target");
    named = FollowWorld::At(w, "Named", {7, 0, 0});
    auto* byTag = w.CreateGameObject("ByTag")->AddComponent<FollowXYZ>();
    byTag->followObjectTag = "Target";
    auto* byName = w.CreateGameObject("ByName")->AddComponent<FollowXYZ>();
    // An undefined tag: it is reported, and the name is then used to find the object.
    byName->followObjectTag = "Nowhere";
    byName->followObjectName = "Named";
    follow = byTag;
  });
  fixture->world.Step(0.02f);
  // Stops here on a failed lookup, since the next line goes through the pointer.
  ASSERT_NE(follow->followObject.Get(), nullptr);
  EXPECT_EQ(follow->followObject.Get()->gameObject()->name(), "Tagged");
  auto* byName = fixture->world.Find("ByName")->GetComponent<FollowXYZ>();
  EXPECT_EQ(byName->followObject.Get(), named->transform());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FollowXYZ.Start(): followObjectTag Nowhere does not exist."));
}

}  // namespace
