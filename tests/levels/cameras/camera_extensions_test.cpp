/*
 * Places world points against a square orthographic camera and checks two answers about each:
 * whether it lies in the viewport, optionally widened by a buffer, and how far outside it is. The
 * fixture builds the camera afresh for each row of the table, and the row supplies the point, the
 * buffer and both expected answers. A separate test covers the calls without a camera.
 */
#include "levels/cameras/camera_extensions.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/game_types.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::CameraExtensions;

struct ViewportCase {
  const char* name;
  Vector3 point;
  // In viewport fractions, not world units: 0.1 of the 10 unit view widens each side by 1 unit, so
  // x = 5.5 (viewport 1.05) is inside.
  Vector2 buffer;
  bool inside;
  // The overshoot in viewport units, negative inside: x = 5.1 maps to (5.1 + 5) / 10 = 1.01, hence
  // 0.01, and the centre is half a view from the edges, hence -0.5.
  float outsideFactor;
};

std::ostream& operator<<(std::ostream& out, const ViewportCase& c) { return out << c.name; }

// A square orthographic view at the origin: x and y from −5 to 5 fill the viewport.
const ViewportCase kPoints[] = {
    {"Centre", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f}, true, -0.5f},
    {"TopRightCorner", {5.0f, 5.0f, 10.0f}, {0.0f, 0.0f}, true, 0.0f},
    {"BottomLeftCorner", {-5.0f, -5.0f, 10.0f}, {0.0f, 0.0f}, true, 0.0f},
    {"LeftEdge", {-5.0f, 1.0f, 10.0f}, {0.0f, 0.0f}, true, 0.0f},
    {"JustPastTheRightEdge", {5.1f, 0.0f, 10.0f}, {0.0f, 0.0f}, false, 0.01f},
    {"JustBelowTheBottomEdge", {0.0f, -5.1f, 10.0f}, {0.0f, 0.0f}, false, 0.01f},
    {"PastTheRightEdgeWithinTheBuffer", {5.5f, 0.0f, 10.0f}, {0.1f, 0.0f}, true, 0.05f},
    {"PastTheLeftEdgeWithinTheBuffer", {-5.5f, 0.0f, 10.0f}, {0.1f, 0.0f}, true, 0.05f},
    {"AboveTheTopWithOnlyAHorizontalBuffer", {0.0f, 5.5f, 10.0f}, {0.1f, 0.0f}, false, 0.05f},
    {"AboveTheTopWithinAVerticalBuffer", {0.0f, 5.5f, 10.0f}, {0.0f, 0.1f}, true, 0.05f},
    {"FarOut", {10.0f, 0.0f, 10.0f}, {0.1f, 0.1f}, false, 0.5f},
};

struct CameraExtensionsTest : testing::TestWithParam<ViewportCase> {
  CameraExtensionsTest() {
    game::RegisterGameTypes();
    camera = world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->SetAspect(1.0f);
  }
  engine::World world;
  engine::Camera* camera = nullptr;
};

TEST_P(CameraExtensionsTest, APointIsInTheViewportUpToItsEdgesWidenedByTheBuffer) {
  const ViewportCase& c = GetParam();
  // The overload without a buffer can only agree with rows whose buffer is zero.
  if (c.buffer == Vector2(0.0f)) {
    EXPECT_EQ(CameraExtensions::WorldPointInViewport(camera, c.point), c.inside);
  }
  EXPECT_EQ(CameraExtensions::WorldPointInViewport(camera, c.point, c.buffer), c.inside);
  // The factor takes no buffer, so a point let in by the buffer still has a positive factor.
  EXPECT_NEAR(CameraExtensions::OutsideViewportFactor(camera, c.point), c.outsideFactor, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraExtensionsTest, testing::ValuesIn(kPoints),
                         [](const testing::TestParamInfo<ViewportCase>& info) { return info.param.name; });

TEST(CameraExtensionsNoCameraTest, WithoutACameraNothingIsInside) {
  EXPECT_FALSE(CameraExtensions::WorldPointInViewport(nullptr, Vector3(0.0f)));
  EXPECT_FALSE(CameraExtensions::WorldPointInViewport(nullptr, Vector3(0.0f), Vector2(1.0f)));
  EXPECT_FLOAT_EQ(CameraExtensions::OutsideViewportFactor(nullptr, Vector3(0.0f)), 1.0f);
}

}  // namespace
