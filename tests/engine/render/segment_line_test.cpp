/*
 * Checks a line made of separate segments that is drawn as one mesh of screen-facing quads. Points
 * come in pairs, and segment k owns points 2k and 2k+1 and vertices 4k to 4k+3. Callers write to
 * the line's point, colour and texture coordinate arrays; Draw3D then rebuilds the quads for the
 * current camera, and the two upload calls bring colours and coordinates to the mesh. Most tests
 * project the vertices back to the screen, because the width is given in pixels.
 */
#include "engine/render/segment_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/render_fixture.h"

namespace {

using engine::Color;
using engine::SegmentLine;
using engine::Vector2;
using engine::Vector3;
using render_testing::ExpectNear;

// A main camera at the origin looking along +Z on the 800 x 600 screen, and a material.
struct SegmentLineTest : render_testing::RenderFixture {
  SegmentLineTest() {
    camera = MakeCamera("Main", {0, 0, 0});
    // The line is never handed a camera, neither when made nor when drawn, so the camera has to be
    // findable as the main one.
    camera->gameObject()->SetTag("MainCamera");
    material = world.AdoptAsset(std::make_unique<engine::Material>());
  }

  engine::Camera* camera = nullptr;
  engine::Material* material = nullptr;
  // Hides the fixture's event log of the same name: in these tests `log` is the captured engine
  // log.
  engine::LogCapture log;
};

TEST_F(SegmentLineTest, MakesOneObjectDrawingEverySegmentAsOneMesh) {
  const std::vector<Vector3> points{{0, 0, 10}, {1, 0, 10}, {0, 1, 10}, {0, 2, 10}, {5, 5, 5}, {6, 6, 6}};
  SegmentLine line("TracerVectorLine", points, Color{1, 1, 1, 0.5f}, material, 4.0f);
  EXPECT_EQ(line.segmentCount(), 3);
  ASSERT_NE(line.gameObject(), nullptr);
  EXPECT_EQ(line.gameObject()->name(), "TracerVectorLine");
  auto* filter = line.gameObject()->GetComponent<engine::MeshFilter>();
  auto* renderer = line.gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(filter->sharedMesh.Get(), line.mesh());
  EXPECT_EQ(renderer->sharedMaterial(), material);

  const engine::Mesh& mesh = *line.mesh();
  // Three pairs of points give 3 x 4 = 12 vertices and 3 x 6 = 18 triangle indices.
  EXPECT_EQ(mesh.vertexCount(), 12);
  EXPECT_EQ(mesh.triangles().size(), 18u) << "two triangles per segment";
  EXPECT_EQ(line.points().size(), 6u);
  ASSERT_EQ(line.uvs().size(), 12u);
  ASSERT_EQ(line.colors().size(), 12u);
  // The order within each quad is start left, start right, end left, end right. So u runs along
  // the segment and v runs across it.
  const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int v = 0; v < 12; ++v) {
    EXPECT_EQ(line.uvs()[v], uvs[v % 4]);
    EXPECT_EQ(mesh.uv()[v], uvs[v % 4]);
    EXPECT_EQ(mesh.colors()[v], (Color{1, 1, 1, 0.5f}));
  }
}

// The tracer's writes: points per segment, then colours and texture coordinates per vertex, read back
// from the line and from the mesh after drawing and uploading.
TEST_F(SegmentLineTest, PointsColoursAndTextureCoordinatesAreWrittenAndReadBack) {
  const Vector3 far{-1000, -1000, -1000};
  // The number of points given here fixes the size of the arrays; the real positions are written
  // over these afterwards.
  const std::vector<Vector3> parked(6, far);
  SegmentLine line("Line", parked, Color::White(), material, 10.0f);
  const Vector3 start{-2, 0, 20};
  const Vector3 end{4, 3, 20};
  for (int k = 0; k < 3; ++k) {
    // Splits the way from start to end into thirds. For k = 1 the piece runs from (0, 1, 20) to
    // (2, 2, 20), so each piece starts where the one before it ended.
    line.points()[2 * k] = start + (end - start) * (k / 3.0f);
    line.points()[2 * k + 1] = start + (end - start) * ((k + 1) / 3.0f);
    for (int c = 0; c < 4; ++c) {
      line.colors()[4 * k + c] = Color{1, 1, 1, 0.25f * static_cast<float>(k + 1)};
      // c / 2 is an integer division: vertices 0 and 1 get the u of the piece's start, 2 and 3
      // that of its end. Vertex 7 is k = 1, c = 3, so u = 0.1 x (1 + 1) = 0.2 and v = 1, as
      // checked below.
      line.uvs()[4 * k + c] = Vector2(0.1f * static_cast<float>(k + c / 2), c % 2 == 0 ? 0.0f : 1.0f);
    }
  }
  line.Draw3D();
  line.UploadColors();
  line.UploadUVs();
  const engine::Mesh& mesh = *line.mesh();
  EXPECT_TRUE(std::equal(mesh.colors().begin(), mesh.colors().end(), line.colors().begin(), line.colors().end()));
  EXPECT_TRUE(std::equal(mesh.uv().begin(), mesh.uv().end(), line.uvs().begin(), line.uvs().end()));
  EXPECT_EQ(mesh.colors()[8], (Color{1, 1, 1, 0.75f}));
  EXPECT_EQ(mesh.uv()[7], Vector2(0.2f, 1.0f));
  EXPECT_EQ(line.points()[5], end);

  // Each segment's quad runs from its start to its end, 10 pixels across on the screen, left edge
  // first; the pieces meet.
  for (int k = 0; k < 3; ++k) {
    const Vector3* quad = &mesh.vertices()[4 * k];
    const Vector3 a = camera->WorldToScreenPoint(line.points()[2 * k]);
    const Vector3 b = camera->WorldToScreenPoint(line.points()[2 * k + 1]);
    const Vector3 s[4] = {camera->WorldToScreenPoint(quad[0]), camera->WorldToScreenPoint(quad[1]),
                          camera->WorldToScreenPoint(quad[2]), camera->WorldToScreenPoint(quad[3])};
    // The middle of each short edge must fall on the projected point, so the width is spread
    // evenly to both sides.
    ExpectNear((s[0] + s[1]) * 0.5f, a, 1e-2f);
    ExpectNear((s[2] + s[3]) * 0.5f, b, 1e-2f);
    EXPECT_NEAR(glm::length(Vector2(s[0]) - Vector2(s[1])), 10.0f, 1e-2f);
    EXPECT_NEAR(glm::length(Vector2(s[2]) - Vector2(s[3])), 10.0f, 1e-2f);
    const Vector2 along = Vector2(b) - Vector2(a);
    const Vector2 out = Vector2(s[0]) - Vector2(a);
    // The cross product is positive when `out` points to the left of `along` with y upwards: along
    // (1, 0) and out (0, 1) give 1.
    EXPECT_GT(along.x * out.y - along.y * out.x, 0.0f) << "vertex 0 on the left";
  }
}

TEST_F(SegmentLineTest, TheWidthIsMeasuredOnTheScreenAtAnyDistance) {
  const std::vector<Vector3> points{{0, 0, 5}, {1, 0, 5}, {0, 0, 50}, {1, 0, 50}};
  SegmentLine line("Line", points, Color::White(), material, 8.0f);
  line.Draw3D();
  // A reference to the mesh's own vertices, so after the second Draw3D it shows the new quads.
  const auto& v = line.mesh()->vertices();
  const float nearWorld = glm::length(v[0] - v[1]);
  const float farWorld = glm::length(v[4] - v[5]);
  // The second segment is ten times as far away, 50 against 5, so it must be ten times as wide in
  // the world to cover the same 8 pixels.
  EXPECT_NEAR(farWorld / nearWorld, 10.0f, 1e-3f);
  EXPECT_NEAR(camera->WorldToScreenPoint(v[4]).y - camera->WorldToScreenPoint(v[5]).y, 8.0f, 1e-2f);

  line.SetLineWidth(2.0f);
  line.Draw3D();
  EXPECT_NEAR(camera->WorldToScreenPoint(v[0]).y - camera->WorldToScreenPoint(v[1]).y, 2.0f, 1e-2f);
}

// The quads are in the line object's own space, so the object may sit anywhere.
TEST_F(SegmentLineTest, QuadsAreInTheLineObjectsSpace) {
  const std::vector<Vector3> points{{0, 0, 10}, {2, 0, 10}};
  SegmentLine line("Line", points, Color::White(), material, 6.0f);
  // Moving the object must not move the line, whose points are world positions. With the object at
  // (3, 1, 0), the point (0, 0, 10) has to be stored as (-3, -1, 10).
  line.gameObject()->transform()->SetPosition({3, 1, 0});
  line.Draw3D();
  const engine::Transform& t = *line.gameObject()->transform();
  const auto& v = line.mesh()->vertices();
  ExpectNear((t.TransformPoint(v[0]) + t.TransformPoint(v[1])) * 0.5f, {0, 0, 10}, 1e-3f);
  ExpectNear((t.TransformPoint(v[2]) + t.TransformPoint(v[3])) * 0.5f, {2, 0, 10}, 1e-3f);
}

TEST_F(SegmentLineTest, SegmentsThatCannotShowFoldToTheirPoints) {
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 to;
  };
  // The last case lies along the view axis, so both ends project to the middle of the screen and
  // leave no direction to set the width across.
  const Case cases[] = {
      {"BehindTheCamera", {-1000, -1000, -1000}, {-1000, -1000, -1000}},
      {"OneEndBehind", {0, 0, 10}, {0, 0, -10}},
      {"NoLengthOnScreen", {0, 0, 10}, {0, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector3> points{c.from, c.to};
    SegmentLine line("Line", points, Color::White(), material, 10.0f);
    line.Draw3D();
    const auto& v = line.mesh()->vertices();
    // Both vertices of an end sit on its point, which leaves a quad with no area. Comparing them
    // with world points works because the line's object has not been moved.
    ExpectNear(v[0], c.from);
    ExpectNear(v[1], c.from);
    ExpectNear(v[2], c.to);
    ExpectNear(v[3], c.to);
  }
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SegmentLineTest, BadInputIsLoggedAndTheLineStillWorks) {
  const std::vector<Vector3> three{{0, 0, 10}, {1, 0, 10}, {2, 0, 10}};
  SegmentLine odd("Odd", three, Color::White(), material, -3.0f);
  // Three points make one pair, and the third is dropped. The negative width becomes 0, so the
  // line still exists and can be drawn.
  EXPECT_EQ(odd.segmentCount(), 1);
  EXPECT_EQ(odd.lineWidth(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "SegmentLine.SegmentLine(): the line \"Odd\" was given 3 points, which is no pair per segment; "
                           "the last was left out"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "SegmentLine.SegmentLine(): the line \"Odd\" was given the width -3, which is none; 0 is used"));

  // Without a camera the mesh keeps its quads, and says so once.
  log.Clear();
  camera->gameObject()->SetActive(false);
  // A copy and not a reference, so that it keeps the quads from before the draws.
  const std::vector<Vector3> before = odd.mesh()->vertices();
  odd.Draw3D();
  odd.Draw3D();
  EXPECT_EQ(odd.mesh()->vertices(), before);
  // Two draws but one message. The log was cleared first, so the errors from the constructor are
  // not counted.
  EXPECT_EQ(log.Lines().size(), 1u);

  // Once its object is gone the line draws and uploads nothing, and does not fail.
  world.DestroyImmediate(odd.gameObject());
  EXPECT_EQ(odd.gameObject(), nullptr);
  // The camera is switched on again so that the missing object, and not a missing camera, is what
  // these last calls meet.
  camera->gameObject()->SetActive(true);
  odd.Draw3D();
  odd.UploadColors();
  odd.UploadUVs();
}

}  // namespace
