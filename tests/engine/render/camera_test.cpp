/*
 * Tests the Camera component in a live world, where its pose comes from a transform hierarchy and
 * its pixel size from the fixture's screen. The parameterised half compares projected points with
 * positions built from the camera's own axes, in perspective and orthographic. The rest covers the
 * aspect override and the static lookups, which depend on tags, on enabled and active state, and
 * on creation order. Those lookup tests change the same few objects step by step, so each
 * expectation relies on the changes before it.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "render_fixture.h"

namespace {

using engine::Camera;
using engine::Vector3;
using render_testing::ExpectNear;

std::string ProjectionName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "Orthographic" : "Perspective";
}

// A camera on a child of a turned rig, drawing into pixels 200..600 by 60..540 of the 800 x 600 screen.
struct CameraComponentTest : render_testing::RenderFixture, testing::WithParamInterface<bool> {
  engine::GameObject* rig = world.CreateGameObject("Rig");
  Camera* camera = nullptr;

  // The yaw sits on the rig and the pitch on the child, so the camera's pose is right only if
  // parent and child are combined. The eye ends up at (1, 2.5, -10), since a turn about Y leaves
  // the 0.5 upward offset alone. Field of view and orthographic size keep their defaults.
  CameraComponentTest() {
    rig->transform()->SetPosition({1.0f, 2.0f, -10.0f});
    rig->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    engine::GameObject* body = world.CreateGameObject("Camera");
    body->transform()->SetParent(rig->transform(), false);
    body->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    body->transform()->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    camera = body->AddComponent<Camera>();
    camera->orthographic = GetParam();
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 50.0f;
    camera->rect = {0.25f, 0.1f, 0.5f, 0.8f};
  }

  // These helpers read the transform at each call, so after the rig moves they describe the new
  // pose.
  [[nodiscard]] Vector3 Forward() const { return camera->transform()->forward(); }
  [[nodiscard]] Vector3 Up() const { return camera->transform()->up(); }
  [[nodiscard]] Vector3 Right() const { return camera->transform()->right(); }
  [[nodiscard]] Vector3 Eye() const { return camera->transform()->position(); }
};

TEST_P(CameraComponentTest, PointsAheadLandOnTheViewportCentreAndEdgesInPixels) {
  const float depth = 12.0f;
  // Half the view's height at this depth. Perspective grows with distance, 12 * tan(30) = 6.93 for
  // the 60 degree field of view; orthographic is the same at any depth.
  const float halfHeight = GetParam() ? camera->orthographicSize : depth * std::tan(glm::radians(30.0f));
  // The viewport is 400 x 480 pixels, so 6.93 high gives 5.77 wide.
  const float halfWidth = halfHeight * (400.0f / 480.0f);
  ExpectNear(camera->WorldToScreenPoint(Eye() + Forward() * depth), {400.0f, 300.0f, depth});
  ExpectNear(camera->WorldToScreenPoint(Eye() + Forward() * depth + Up() * halfHeight), {400.0f, 540.0f, depth}, 1e-3f);
  ExpectNear(camera->WorldToScreenPoint(Eye() + Forward() * depth - Right() * halfWidth), {200.0f, 300.0f, depth},
             1e-3f);
  ExpectNear(camera->WorldToViewportPoint(Eye() + Forward() * depth + Right() * halfWidth), {1.0f, 0.5f, depth});
}

// Projects points of a plane to the screen, casts a ray back through each pixel and intersects it
// with the plane. The hit must be the starting point, which ties WorldToScreenPoint and
// ScreenPointToRay together without relying on ScreenToWorldPoint.
TEST_P(CameraComponentTest, ScreenPointRayHitsThePlanePointThatWasProjected) {
  // A tilted plane in front of the camera, and points on it around the view.
  const Vector3 planePoint = Eye() + Forward() * 15.0f;
  const Vector3 normal = glm::normalize(-Forward() + 0.3f * Right());
  // The two in-plane axes are unit length and perpendicular, so a and b are offsets in world
  // units.
  const Vector3 along = glm::normalize(glm::cross(normal, Up()));
  const Vector3 across = glm::cross(normal, along);
  for (const auto& [a, b] : std::vector<std::pair<float, float>>{{0, 0}, {2, 1}, {-3, 2}, {1.5f, -2.5f}}) {
    SCOPED_TRACE(testing::Message() << a << ", " << b);
    const Vector3 world = planePoint + along * a + across * b;
    const engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    // Ray and plane intersection. The ray's direction is a unit vector, so this is a length: for
    // offset (0, 0) the plane point is 15 ahead and the ray starts at 1, giving 14. The plane
    // faces the camera, which keeps the divisor away from zero.
    const float distance = glm::dot(planePoint - ray.origin, normal) / glm::dot(ray.direction, normal);
    ExpectNear(ray.GetPoint(distance), world, 2e-3f);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - Eye(), Forward()), camera->nearClipPlane, 1e-4f);
  }
}

TEST_P(CameraComponentTest, WorldToScreenAndBackFollowsTheCurrentPose) {
  const Vector3 world{3.0f, 1.0f, 8.0f};
  // Kept from before the rig moves, as the reference for the comparison after the move.
  const Vector3 before = camera->WorldToScreenPoint(world);
  ExpectNear(camera->ScreenToWorldPoint(before), world, 2e-3f);
  ExpectNear(camera->ScreenToViewportPoint(before), camera->WorldToViewportPoint(world));
  ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), before, 1e-3f);
  ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 2e-3f);

  // Moving the rig moves the view with it: the moved point lands where the old one did.
  rig->transform()->SetPosition(rig->transform()->position() + Vector3(5.0f, -1.0f, 2.0f));
  // Rig and point shift by the same vector and nothing turns, so the point's place relative to the
  // camera is unchanged.
  ExpectNear(camera->WorldToScreenPoint(world + Vector3(5.0f, -1.0f, 2.0f)), before, 1e-3f);
  const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  ExpectNear(ray.direction, Forward());
  ExpectNear(ray.origin, Eye() + Forward() * camera->nearClipPlane);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraComponentTest, testing::Bool(), ProjectionName);

using CameraTest = render_testing::RenderFixture;

TEST_F(CameraTest, AspectComesFromTheViewportAndScreenUnlessSet) {
  Camera* camera = MakeCamera("Camera", {0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
  camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  // Half of the 800 pixel width over the full height.
  EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
  EXPECT_EQ(camera->pixelWidth(), 400);
  EXPECT_EQ(camera->pixelHeight(), 600);

  camera->SetAspect(2.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // A set aspect widens the view: a point at the right edge of the wide view is on the viewport's edge.
  camera->fieldOfView = 90.0f;
  // With 90 degrees at depth 10 the half height is 10, and the set aspect of 2 makes the half
  // width 20, so x = 20 is the right edge.
  ExpectNear(camera->WorldToViewportPoint({20.0f, 0.0f, 10.0f}), {1.0f, 0.5f, 10.0f});

  // Must exist before the call whose message it is to catch.
  engine::LogCapture capture;
  camera->SetAspect(0.0f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Camera.SetAspect(): 0 is not a positive aspect, kept the old one"));
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  camera->ResetAspect();
  // The aspect follows the rect again, which still covers half the screen, and not the value that
  // was set.
  EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged", {});
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* first = MakeCamera("First", {});
  first->gameObject()->SetTag("MainCamera");
  Camera* second = MakeCamera("Second", {});
  second->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);

  // Disabling the component and deactivating its object are tried separately; either one passes
  // the role to the second camera, and undoing it gives the role back.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);

  // A tagged object whose first camera is disabled still offers its next one.
  engine::GameObject* early = world.CreateGameObject("Twin");
  first->gameObject()->SetTag("Untagged");
  early->SetTag("MainCamera");
  early->AddComponent<Camera>()->SetEnabled(false);
  Camera* twin = early->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), second);  // the twin object was made later than the second camera
  second->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), twin);

  // Both earlier tagged cameras have lost their tag by now, so with the twin gone no candidate is
  // left, although three enabled cameras remain.
  world.DestroyImmediate(early);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NE(untagged, nullptr);
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesOfActiveObjectsInCreationOrder) {
  Camera* a = MakeCamera("A", {});
  Camera* b = MakeCamera("B", {});
  Camera* c = MakeCamera("C", {});
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b, c}));
  b->SetEnabled(false);
  c->gameObject()->SetActive(false);
  // B drops out through its own disabled state, C through its inactive object.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  world.DestroyImmediate(a->gameObject());
  // The pointer a is dead after DestroyImmediate, so just the count is asked for.
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
