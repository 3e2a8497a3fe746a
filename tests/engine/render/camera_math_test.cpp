/*
 * Checks the camera maths by round trips, by agreement between functions, and by pixels worked out
 * by hand. Two helper functions build the cameras: a turned one with an inset viewport, for
 * properties that must hold in any pose, and a plain one whose results can be done in the head.
 * The parameterised tests take a bool that picks perspective or orthographic, so both projections
 * meet the same expectations. Frustum culling comes last: its boxes are placed in viewport space
 * and turned into world space by the same conversions the earlier tests cover.
 */
#include "engine/render/camera_math.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace engine::camera_math;
using engine::CameraProjection;

// A turned camera that draws into the middle of an 800 x 600 screen (pixels 200..600 by 60..540).
CameraProjection TurnedCamera(bool orthographic) {
  CameraProjection camera;
  camera.position = {1.0f, 2.0f, -10.0f};
  // The right-hand factor acts first: pitch 20 degrees about X, then yaw 30 degrees about the
  // world's Y. Forward becomes about (0.47, -0.34, 0.81), with no zero component, so a swapped
  // axis or sign shows up in the results.
  camera.rotation =
      glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
  camera.orthographic = orthographic;
  camera.fieldOfView = 60.0f;
  camera.orthographicSize = 5.0f;
  camera.nearClip = 1.0f;
  camera.farClip = 50.0f;
  camera.viewport = {0.25f, 0.1f, 0.5f, 0.8f};
  camera.screenSize = {800.0f, 600.0f};
  return camera;
}

// Identity camera at the origin on a 200 x 100 screen.
CameraProjection PlainCamera(bool orthographic) {
  CameraProjection camera;
  camera.orthographic = orthographic;
  camera.fieldOfView = 90.0f;
  // Half the height of the orthographic view, in world units; it has no effect on the perspective
  // camera, just as fieldOfView has none on this one.
  camera.orthographicSize = 5.0f;
  camera.screenSize = {200.0f, 100.0f};
  return camera;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Becomes the suffix of the test's name, so it must be unique within the suite and hold just
// letters, digits or underscores.
std::string ProjectionName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "Orthographic" : "Perspective";
}

class CameraMathProjectionTest : public testing::TestWithParam<bool> {
 protected:
  // GetParam() can be used in a member initialiser because gtest sets the parameter before it
  // constructs the fixture.
  CameraProjection camera_ = TurnedCamera(GetParam());
};

TEST_P(CameraMathProjectionTest, ScreenToWorldAndBackReturnsThePoint) {
  // Inside the viewport, on its corners, and outside it on the screen.
  constexpr glm::vec3 kScreenPoints[] = {
      {400.0f, 300.0f, 5.0f},   {200.0f, 60.0f, 1.0f},  {600.0f, 540.0f, 49.0f},
      {317.5f, 123.25f, 12.0f}, {10.0f, 590.0f, 30.0f},
  };
  for (const glm::vec3& screen : kScreenPoints) {
    SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y << ", " << screen.z);
    const glm::vec3 world = ScreenToWorldPoint(camera_, screen);
    // The tolerance is in pixels for x and y but in world units for z.
    ExpectNear(WorldToScreenPoint(camera_, world), screen, 2e-3f);
    // z is the distance along the forward axis, not from the camera's position.
    const glm::vec3 forward = camera_.rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(world - camera_.position, forward), screen.z, 1e-4f);
  }
}

TEST_P(CameraMathProjectionTest, ViewportAndScreenConvertThroughTheViewportRectangle) {
  ExpectNear(ViewportToScreenPoint(camera_, {0.0f, 0.0f, 3.0f}), {200.0f, 60.0f, 3.0f}, 1e-4f);
  ExpectNear(ViewportToScreenPoint(camera_, {1.0f, 1.0f, 3.0f}), {600.0f, 540.0f, 3.0f}, 1e-4f);
  // The viewport starts at pixel (200, 60) and is 400 x 480, so (300 - 200) / 400 and (180 - 60) /
  // 480 both give 0.25. Depth passes through unchanged.
  ExpectNear(ScreenToViewportPoint(camera_, {300.0f, 180.0f, 7.0f}), {0.25f, 0.25f, 7.0f}, 1e-6f);
  EXPECT_FLOAT_EQ(Aspect(camera_), 400.0f / 480.0f);
}

TEST_P(CameraMathProjectionTest, RayThroughTheViewportCentreIsTheForwardAxis) {
  const glm::vec3 forward = camera_.rotation * glm::vec3(0, 0, 1);
  // The screen point's z is 0, yet the origin is expected at nearClip along forward: the ray takes
  // its start from the camera, not from z.
  const engine::Ray ray = ScreenPointToRay(camera_, {400.0f, 300.0f, 0.0f});
  ExpectNear(ray.direction, forward, 1e-6f);
  ExpectNear(ray.origin, camera_.position + forward * camera_.nearClip, 1e-5f);
}

TEST_P(CameraMathProjectionTest, RayPassesThroughTheWorldPointUnderTheScreenPoint) {
  const glm::vec3 screen{250.0f, 500.0f, 20.0f};
  const engine::Ray ray = ScreenPointToRay(camera_, screen);
  const glm::vec3 target = ScreenToWorldPoint(camera_, screen);
  ExpectNear(ray.origin, ScreenToWorldPoint(camera_, {screen.x, screen.y, camera_.nearClip}), 1e-5f);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
  // The target lies at depth 20 and the origin at depth 1, so their difference has a length and
  // can be normalised.
  ExpectNear(glm::normalize(target - ray.origin), ray.direction, 1e-5f);
}

TEST_P(CameraMathProjectionTest, MatricesAgreeWithThePointConversions) {
  const glm::mat4 viewProjection = ProjectionMatrix(camera_) * ViewMatrix(camera_);
  constexpr glm::vec3 kViewportPoints[] = {{0.2f, 0.7f, 1.0f}, {0.5f, 0.5f, 25.0f}, {0.9f, 0.1f, 50.0f}};
  for (const glm::vec3& viewport : kViewportPoints) {
    const glm::vec4 clip = viewProjection * glm::vec4(ViewportToWorldPoint(camera_, viewport), 1.0f);
    // The divide by w is what makes perspective shrink with depth; an orthographic projection
    // leaves w at 1, so the same line serves both.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Viewport 0..1 maps to -1..1: 0.2 becomes -0.6 and 0.5 becomes 0.
    EXPECT_NEAR(ndc.x, viewport.x * 2.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, viewport.y * 2.0f - 1.0f, 1e-4f);
  }
  const glm::vec4 nearClip = viewProjection * glm::vec4(ViewportToWorldPoint(camera_, {0.3f, 0.3f, 1.0f}), 1.0f);
  const glm::vec4 farClip = viewProjection * glm::vec4(ViewportToWorldPoint(camera_, {0.3f, 0.3f, 50.0f}), 1.0f);
  // Depths 1 and 50 are the camera's clip planes, which must land on -1 and 1, OpenGL's depth
  // range.
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraMathProjectionTest, testing::Bool(), ProjectionName);

TEST(CameraMathTest, KnownPointsLandOnKnownPixels) {
  // 90 degrees high on a 2:1 screen: at depth 10 the view is 40 wide and 20 high.
  const CameraProjection perspective = PlainCamera(false);
  ExpectNear(WorldToScreenPoint(perspective, {0.0f, 0.0f, 10.0f}), {100.0f, 50.0f, 10.0f}, 1e-4f);
  // The half extents at depth 10 are 20 by 10, so x = 10 is halfway to the right edge (100 + 50)
  // and y = 5 halfway to the top (50 + 25).
  ExpectNear(WorldToScreenPoint(perspective, {10.0f, 5.0f, 10.0f}), {150.0f, 75.0f, 10.0f}, 1e-3f);

  // Orthographic size 5 on a 2:1 screen: 20 wide and 10 high at any depth.
  const CameraProjection orthographic = PlainCamera(true);
  ExpectNear(WorldToScreenPoint(orthographic, {5.0f, -2.5f, 3.0f}), {150.0f, 25.0f, 3.0f}, 1e-4f);

  // Turned 90 degrees about Y, the camera looks along +X, and +Z is on its left.
  CameraProjection turned = PlainCamera(false);
  turned.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  ExpectNear(WorldToScreenPoint(turned, {10.0f, 0.0f, 0.0f}), {100.0f, 50.0f, 10.0f}, 1e-4f);
  EXPECT_LT(WorldToScreenPoint(turned, {10.0f, 0.0f, 5.0f}).x, 100.0f);

  // The right half of the screen is a square viewport: its centre is pixel 150.
  CameraProjection halfScreen = PlainCamera(false);
  halfScreen.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_FLOAT_EQ(Aspect(halfScreen), 1.0f);
  // This viewport covers pixels 100..200. At depth 10 its half height is 10, so y = 10 touches the
  // top edge at pixel 100.
  ExpectNear(WorldToScreenPoint(halfScreen, {0.0f, 10.0f, 10.0f}), {150.0f, 100.0f, 10.0f}, 1e-3f);
}

TEST(CameraMathTest, ZeroRotationCountsAsNone) {
  CameraProjection camera = PlainCamera(false);
  // With all four parts zero the quaternion has no length, so it describes no rotation and
  // inverting it plainly would divide by zero. The results must match those of the identity
  // camera.
  camera.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  ExpectNear(WorldToScreenPoint(camera, {0.0f, 0.0f, 10.0f}), {100.0f, 50.0f, 10.0f}, 1e-4f);
  ExpectNear(ScreenPointToRay(camera, {100.0f, 50.0f, 0.0f}).direction, {0.0f, 0.0f, 1.0f}, 1e-6f);
}

// One box for the culling test, given relative to the view so that the same row fits both
// projections.
struct BoxCase {
  const char* name;
  glm::vec3 viewportCentre;  // where the box's centre sits in the camera's view
  float halfSize;
  bool visible;
};

// Lets gtest print the case's name on failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }

// The turned camera's near clip is 1 and its far clip 50.
const BoxCase kBoxCases[] = {
    {"Centre", {0.5f, 0.5f, 10.0f}, 0.5f, true},           {"StraddlingRight", {1.0f, 0.5f, 10.0f}, 0.5f, true},
    {"OutsideRight", {1.3f, 0.5f, 10.0f}, 0.5f, false},    {"OutsideLeft", {-0.3f, 0.5f, 10.0f}, 0.5f, false},
    {"StraddlingBottom", {0.5f, 0.0f, 10.0f}, 0.5f, true}, {"OutsideTop", {0.5f, 1.3f, 10.0f}, 0.5f, false},
    {"BeforeNear", {0.5f, 0.5f, 0.3f}, 0.1f, false},       {"StraddlingNear", {0.5f, 0.5f, 1.0f}, 0.1f, true},
    {"StraddlingFar", {0.5f, 0.5f, 50.0f}, 0.5f, true},    {"BeyondFar", {0.5f, 0.5f, 52.0f}, 0.5f, false},
    {"Behind", {0.5f, 0.5f, -10.0f}, 0.5f, false},
};

class CameraMathFrustumTest : public testing::TestWithParam<std::tuple<bool, BoxCase>> {};

// The box is cubic along the world axes while the camera is turned, so its corners reach up to
// halfSize * sqrt(3) from the centre: 0.87 for a half size of 0.5. The outside cases clear that
// reach; BeyondFar, for example, sits 2 past the far plane. The straddling cases put the centre
// right on a plane.
TEST_P(CameraMathFrustumTest, BoxIsVisibleWhenPartlyInside) {
  const auto& [orthographic, box] = GetParam();
  const CameraProjection camera = TurnedCamera(orthographic);
  const glm::vec3 centre = ViewportToWorldPoint(camera, box.viewportCentre);
  const glm::vec3 half{box.halfSize};
  EXPECT_EQ(AabbInFrustum(CalculateFrustumPlanes(camera), centre - half, centre + half), box.visible);
}

// Combine pairs both projections with the 11 boxes, giving 22 tests with names such as
// PerspectiveCentre.
INSTANTIATE_TEST_SUITE_P(Boxes, CameraMathFrustumTest, testing::Combine(testing::Bool(), testing::ValuesIn(kBoxCases)),
                         [](const testing::TestParamInfo<std::tuple<bool, BoxCase>>& info) {
                           return std::string(std::get<0>(info.param) ? "Orthographic" : "Perspective") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
