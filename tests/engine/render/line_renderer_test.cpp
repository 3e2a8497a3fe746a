/*
 * Checks the bounds a line renderer reports and how it answers bad indices and counts. The fixture
 * gives the tests a two-point line on an object moved to x = 10, so that world-space and local
 * points yield different boxes. Errors are read back through a log capture, which has to exist
 * before the faulty calls.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "render_fixture.h"

namespace {

using engine::LineRenderer;
using engine::Vector3;
using render_testing::ExpectNear;

// Members are initialised in the order they are declared: the world makes the owner, and the owner
// makes the line.
struct LineRendererTest : testing::Test {
  engine::World world;
  engine::GameObject* owner = world.CreateGameObject("Trajectory");
  LineRenderer* line = owner->AddComponent<LineRenderer>();

  LineRendererTest() {
    owner->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    line->SetPositions(std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}});
    line->SetWidth(0.5f, 1.0f);
  }
};

TEST_F(LineRendererTest, BoundsHoldThePositionsGrownByHalfTheWiderWidth) {
  // World-space points ignore the transform.
  ExpectNear(line->bounds().center, {2.0f, 1.0f, 0.0f});
  // The points span 4 by 2 by 0, so the half sizes are 2, 1 and 0; half of the wider width, 0.5,
  // is added on each axis.
  ExpectNear(line->bounds().extents, {2.5f, 1.5f, 0.5f});
  line->useWorldSpace = false;
  ExpectNear(line->bounds().center, {12.0f, 1.0f, 0.0f});

  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vector3(0.0f));
  line->SetPosition(2, {0.0f, -6.0f, 0.0f});
  // Local y now runs from -6 to 2, which puts the centre at -2; x still runs from 0 to 4, so its
  // centre is 2 + 10.
  ExpectNear(line->bounds().center, {12.0f, -2.0f, 0.0f});
  line->SetPositionCount(0);
  // Without positions the box falls back to the object's own place.
  EXPECT_EQ(line->bounds().center, Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(LineRendererTest, IndicesOutsideThePositionsAreLoggedAndChangeNothing) {
  engine::LogCapture capture;
  line->SetPosition(2, {1.0f, 1.0f, 1.0f});
  EXPECT_EQ(line->GetPosition(-1), Vector3(0.0f));
  line->SetPositionCount(-3);
  // One line for each of the three bad calls.
  EXPECT_EQ(capture.Lines().size(), 3u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "LineRenderer.SetPosition(): index 2 is outside the 2 positions of \"Trajectory\", "
                               "nothing changed"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "LineRenderer.GetPosition(): index -1 is outside the 2 positions of \"Trajectory\", "
                               "answered the origin"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "LineRenderer.SetPositionCount(): -3 is no count of positions, used 0"));
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
