/*
 * Checks two components that set their object's rotation: one turns to face away from or towards
 * another object, the other holds a fixed up direction. The table-driven cases place a turner
 * around a focus at the origin, step once and compare Euler angles on the chosen axes. The
 * separate visibility test shows that turning can depend on a camera seeing the object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/scene_behaviours/fixed_up_vector.h"
#include "framework/scene_behaviours/look_at_xyz.h"
#include "tests/framework/scene_behaviours/follow_test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using follow_testing::FollowWorld;
using game::LookAtXYZ;

void ExpectAngles(const Vector3& actual, const Vector3& expected) {
  for (int i = 0; i < 3; ++i) {
    // Compares angles modulo a full turn by folding the difference into -180 to 180. For 359.999
    // against 0 the sum is 899.999, the remainder 179.999 and the result -0.001. Adding 540 keeps
    // the dividend positive for differences above -540, since fmod takes the sign of its dividend.
    EXPECT_NEAR(std::fmod(actual[i] - expected[i] + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-2f) << "axis " << i;
  }
}

struct LookCase {
  const char* name;
  Vector3 turnerAt;
  bool reverse;
  bool x, y, z;
  Vector3 startAngles;
  Vector3 expected;
};
// Lets a failed case be reported by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const LookCase& c) { return os << c.name; }

struct LookAtXYZCaseTest : testing::TestWithParam<LookCase> {};

TEST_P(LookAtXYZCaseTest, TurnsOnTheChosenAxes) {
  const LookCase& c = GetParam();
  LookAtXYZ* look = nullptr;
  FollowWorld fixture([&](World& w) {
    GameObject* focus = FollowWorld::At(w, "Focus", {0, 0, 0});
    GameObject* turner = FollowWorld::At(w, "Turner", c.turnerAt);
    turner->transform()->SetEulerAngles(c.startAngles);
    look = turner->AddComponent<LookAtXYZ>();
    look->followObject = engine::Ref<engine::Transform>(focus->transform());
    // Switched off so that the turn does not wait for a camera, as this test adds none.
    look->LookAtWhenVisible = false;
    look->reverse = c.reverse;
    look->x = c.x;
    look->y = c.y;
    look->z = c.z;
  });
  fixture.world.Step(0.02f);
  ExpectAngles(look->transform()->eulerAngles(), c.expected);
}

// In the case "x only" the direction away from the origin is (0, 5, 5), 45 degrees upwards.
// Looking up is a negative pitch, so -45 is read back as 315, while the yaw of 30 is kept.
const LookCase kLookCases[] = {
    // By default the back faces the follow object: standing at +X, forward points further +X.
    {"away", {5, 0, 0}, false, true, true, true, {0, 0, 0}, {0, 90, 0}},
    {"towards", {5, 0, 0}, true, true, true, true, {0, 0, 0}, {0, 270, 0}},
    // Only the vertical axis: pitch and roll stay as they were.
    {"y only", {0, 5, 5}, false, false, true, false, {10, 0, 20}, {10, 0, 20}},
    {"y only from the side", {5, 5, 0}, false, false, true, false, {10, 0, 20}, {10, 90, 20}},
    {"x only", {0, 5, 5}, false, true, false, false, {0, 30, 0}, {315, 30, 0}},
    // Standing on the follow object: no direction, no turn.
    {"zero distance", {0, 0, 0}, false, true, true, true, {0, 45, 0}, {0, 45, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, LookAtXYZCaseTest, testing::ValuesIn(kLookCases));

TEST(LookAtXYZTest, WhenVisibleOnlyTurnsWhileACameraSeesTheObject) {
  LookAtXYZ* look = nullptr;
  GameObject* cameraObject = nullptr;
  FollowWorld fixture([&](World& w) {
    GameObject* focus = FollowWorld::At(w, "Focus", {0, 0, 0});
    GameObject* turner = FollowWorld::At(w, "Turner", {5, 0, 10});
    // Visibility is a matter of rendering, so the turner needs a renderer for the camera to see.
    turner->AddComponent<engine::MeshRenderer>();
    look = turner->AddComponent<LookAtXYZ>();
    look->followObject = engine::Ref<engine::Transform>(focus->transform());
    cameraObject = FollowWorld::At(w, "Camera", {0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->SetActive(false);
  });
  fixture.world.Step(0.02f);
  fixture.world.Step(0.02f);
  EXPECT_FALSE(look->enabled());
  ExpectAngles(look->transform()->eulerAngles(), {0, 0, 0});
  cameraObject->SetActive(true);
  fixture.world.Step(0.02f);  // seen at this frame's visibility step
  EXPECT_TRUE(look->enabled());
  fixture.world.Step(0.02f);
  // Facing away from the origin at (5, 0, 10) means a yaw of about 26.6 degrees; the check only
  // asks that a clear turn has taken place.
  EXPECT_GT(look->transform()->eulerAngles().y, 1.0f);
}

TEST(FixedUpVectorTest, DefaultUpLeavesNoRotationAndAnotherUpIsTheShortestArc) {
  game::FixedUpVector* up = nullptr;
  FollowWorld fixture([&](World& w) {
    GameObject* g = w.CreateGameObject("Pinned");
    // Starts tilted on all three axes, so that the zero angles below prove the old rotation is
    // replaced.
    g->transform()->SetEulerAngles({20, 70, 10});
    up = g->AddComponent<game::FixedUpVector>();
  });
  fixture.world.Step(0.02f);
  ExpectAngles(up->transform()->eulerAngles(), {0, 0, 0});
  up->upVector = {1, 0, 0};
  fixture.world.Step(0.02f);
  const Vector3 u = up->transform()->up();
  EXPECT_NEAR(u.x, 1.0f, 1e-5f);
  // The shortest way from +Y to +X is a turn of -90 degrees about Z, read back as 270.
  ExpectAngles(up->transform()->eulerAngles(), {0, 0, 270});
}

}  // namespace
