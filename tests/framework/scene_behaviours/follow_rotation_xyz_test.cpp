/*
 * Checks that one object takes over another's rotation on chosen axes, with or without the angle
 * measured between them at the start. Each test builds a FollowWorld, steps once so that the
 * leader is looked up and the offset is measured, then turns the leader and steps again. The table
 * covers axes and offsets; the separate tests cover the lookup by name and a component that is not
 * to run in game mode.
 */
#include "framework/scene_behaviours/follow_rotation_xyz.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/log.h"
#include "tests/framework/scene_behaviours/follow_test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using follow_testing::FollowWorld;
using game::FollowRotationXYZ;

// Angles are Euler angles in degrees; both start rotations are in place before the first frame,
// because the offset is measured from them.
struct RotationCase {
  const char* name;
  bool x, y, z;
  bool useOffset;
  Vector3 turnerStart;
  Vector3 leaderStart;
  Vector3 leaderAfter;  // where the leader turns after the first frame
  Vector3 expected;     // the turner's angles a frame later
};

std::ostream& operator<<(std::ostream& os, const RotationCase& c) { return os << c.name; }

// With the offset used, the third row measures 30 - 10 = 20 on y, and a leader turned to 50 gives
// 50 + 20 = 70. The fourth row does the same on y but keeps the turner's own x of 20 and z of 0,
// although the leader's z becomes 5. The last row has the same start as the third and ends at 50,
// the leader's plain angle.
const RotationCase kRotationCases[] = {
    {"AllAxes", true, true, true, false, {0, 0, 0}, {0, 0, 0}, {10, 20, 30}, {10, 20, 30}},
    {"OnlyYKeepsTheOwnXAndZ", false, true, false, false, {5, 0, 15}, {0, 0, 0}, {10, 20, 30}, {5, 20, 15}},
    {"TheFirstFrameOffsetWhenUsed", true, true, true, true, {0, 30, 0}, {0, 10, 0}, {0, 50, 0}, {0, 70, 0}},
    {"TheOffsetOnlyOnFollowingAxes", false, true, false, true, {20, 30, 0}, {0, 10, 0}, {0, 50, 5}, {20, 70, 0}},
    {"AnOffsetNotUsedIsIgnored", true, true, true, false, {0, 30, 0}, {0, 10, 0}, {0, 50, 0}, {0, 50, 0}},
};

struct FollowRotationXYZTest : testing::TestWithParam<RotationCase> {};

TEST_P(FollowRotationXYZTest, TurnsLikeTheLeaderOnTheChosenAxesAfterTheFrame) {
  const RotationCase& c = GetParam();
  GameObject* leader = nullptr;
  FollowRotationXYZ* turner = nullptr;
  FollowWorld fixture([&](World& w) {
    leader = FollowWorld::At(w, "Leader", {0, 0, 0});
    // The tag is one of those that FollowWorld defines by default.
    leader->SetTag("Target");
    leader->transform()->SetRotation(engine::EulerToQuaternion(c.leaderStart));
    // Placed away from the leader, so that a position copied by mistake would show.
    GameObject* object = FollowWorld::At(w, "Turner", {3, 0, 0});
    object->transform()->SetRotation(engine::EulerToQuaternion(c.turnerStart));
    turner = object->AddComponent<FollowRotationXYZ>();
    turner->followObjectTag = "Target";
    turner->Follow(c.x, c.y, c.z);
    turner->useOffset = c.useOffset;
  });
  // The leader must keep its start rotation through this step, since the offset is taken here.
  fixture.world.Step(0.02f);
  ASSERT_EQ(turner->followObject.Get(), leader->transform()) << "found by its unique tag at post-load";
  EXPECT_EQ(turner->target.Get(), turner->transform()) << "the own transform when none is set";
  leader->transform()->SetRotation(engine::EulerToQuaternion(c.leaderAfter));
  fixture.world.Step(0.02f);
  // Compares the rotations by the angle between them, because different Euler triples can describe
  // the same rotation.
  EXPECT_LT(engine::Angle(turner->transform()->rotation(), engine::EulerToQuaternion(c.expected)), 1e-2f)
      << "angles " << turner->transform()->eulerAngles().x << " " << turner->transform()->eulerAngles().y << " "
      << turner->transform()->eulerAngles().z;
  EXPECT_EQ(turner->transform()->position(), Vector3(3, 0, 0)) << "only the rotation follows";
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowRotationXYZTest, testing::ValuesIn(kRotationCases),
                         [](const testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST(FollowRotationXYZLookupTest, AnUndefinedTagIsReportedAndTheNameUnderTheSearchRootStillFinds) {
  GameObject* wanted = nullptr;
  FollowRotationXYZ* turner = nullptr;
  // Declared ahead of the world, so it listens from the loading of the scene onwards.
  engine::LogCapture log;
  FollowWorld fixture([&](World& w) {
    FollowWorld::At(w, "Leader", {0, 0, 0});  // a scene search would take this one
    GameObject* root = FollowWorld::At(w, "Rig", {0, 0, 0});
    GameObject* arm = FollowWorld::At(w, "Arm", {0, 0, 0});
    arm->transform()->SetParent(root->transform());
    // Sits two levels below the search root, so looking at the root's direct children would not
    // find it.
    wanted = FollowWorld::At(w, "Leader", {0, 0, 0});
    wanted->transform()->SetParent(arm->transform());
    turner = FollowWorld::At(w, "Turner", {0, 0, 0})->AddComponent<FollowRotationXYZ>();
    // Not among the defined tags. The error must not end the lookup: the name is still tried
    // afterwards.
    turner->followObjectTag = "Nowhere";
    turner->followObjectName = "Leader";
    turner->searchRoot = engine::Ref<engine::Transform>(root->transform());
  });
  fixture.world.Step(0.02f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Turner FollowRotationXYZ.Start(): followObjectTag Nowhere does not exist."));
  EXPECT_EQ(turner->followObject.Get(), wanted->transform()) << "searched below the root, not the scene";
  wanted->transform()->SetRotation(engine::EulerToQuaternion({0, 40, 0}));
  fixture.world.Step(0.02f);
  EXPECT_LT(engine::Angle(turner->transform()->rotation(), wanted->transform()->rotation()), 1e-2f);
}

TEST(FollowRotationXYZLookupTest, OutsideGameModeTheOffsetIsMeasuredAndTheComponentSwitchesOff) {
  GameObject* leader = nullptr;
  FollowRotationXYZ* turner = nullptr;
  FollowWorld fixture([&](World& w) {
    leader = FollowWorld::At(w, "Leader", {0, 0, 0});
    leader->transform()->SetRotation(engine::EulerToQuaternion({0, 10, 0}));
    GameObject* object = FollowWorld::At(w, "Turner", {0, 0, 0});
    object->transform()->SetRotation(engine::EulerToQuaternion({0, 35, 0}));
    turner = object->AddComponent<FollowRotationXYZ>();
    // Set directly, so no tag or name has to be looked up.
    turner->followObject = engine::Ref<engine::Transform>(leader->transform());
    turner->executeInGameMode = false;
  });
  fixture.world.Step(0.02f);
  EXPECT_FALSE(turner->enabled());
  // The offset is the turner's angle minus the leader's: 35 - 10 = 25.
  EXPECT_NEAR(turner->Offset().y, 25.0f, 1e-3f);
  // A component still at work would turn to 60, or to 85 with the offset; the turner has to stay
  // at 35.
  leader->transform()->SetRotation(engine::EulerToQuaternion({0, 60, 0}));
  fixture.world.Step(0.02f);
  EXPECT_LT(engine::Angle(turner->transform()->rotation(), engine::EulerToQuaternion({0, 35, 0})), 1e-2f)
      << "a disabled component turns nothing";
}

}  // namespace
