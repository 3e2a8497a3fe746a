/*
 * Checks how a bubble background sizes its nine-slice mesh around a content object and where it
 * puts itself, the content and a tag. The fixture gives a test its own world with a flat 4 by 2
 * content box at the origin, while the bubble starts elsewhere, so a missing move shows up. Most
 * tests set fields on the bubble, call MakeBubbleFitContent and read back the vertex grid,
 * contentBounds or transforms. The first and last tests instead rely on the mesh being made at
 * creation and on world steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game_types.h"
#include "ui/text/stretchy_bubble_background.h"

namespace {

using Bubble = game::StretchyBubbleBackground;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// googletest constructs the fixture afresh for each test, so a moved content or a changed scale
// never carries over. The raw content pointer points into the world, which is a member and lives
// as long as the fixture.
struct BubbleTest : testing::Test {
  BubbleTest() {
    game::RegisterGameTypes();
    auto box = std::make_unique<engine::Mesh>("Content");
    const std::vector<Vector3> corners{{-2.0f, -1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}};
    // Two opposite corners are enough to span the box: x from -2 to 2 and y from -1 to 1, the
    // numbers behind the expectations below.
    box->SetVertices(corners);
    engine::Mesh* boxMesh = world.AdoptAsset(std::move(box));
    engine::GameObject* text = world.CreateGameObject("Text");
    text->AddComponent<engine::MeshFilter>()->sharedMesh = boxMesh;
    text->AddComponent<engine::MeshRenderer>();
    content = text->transform();
  }

  // A bubble at (5, 5, 0) with its own mesh filter and renderer.
  Bubble* MakeBubble(bool withContent = true) {
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject("Bubble");
    object->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* bubble = object->AddComponent<Bubble>();
    // The content is assigned before EndBuild, so the field is already filled when the build
    // closes.
    if (withContent) bubble->content = content;
    world.EndBuild();
    return bubble;
  }

  // The 16 vertices form a 4 by 4 grid, stored row by row from the top left in the bubble's local
  // space. The first row is enough for a column's x, and index 4 * r, the first vertex of a row,
  // for its y.
  static float ColumnX(const Bubble& b, int c) { return b.verticies[static_cast<std::size_t>(c)].x; }
  static float RowY(const Bubble& b, int r) { return b.verticies[static_cast<std::size_t>(4 * r)].y; }

  engine::World world;
  engine::Transform* content = nullptr;
};

TEST_F(BubbleTest, ItsMeshIsBuiltWhenCreatedWithTheNineSliceTriangles) {
  Bubble* bubble = MakeBubble();
  engine::Mesh* mesh = bubble->mesh.Get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(bubble->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh.Get(), mesh);
  // Nine cells of two triangles with three indices each make 54. With four vertices to a row, the
  // first cell uses 0, 1, 4 and 5 and the last one 10, 11, 14 and 15.
  ASSERT_EQ(mesh->triangles().size(), 54u);
  EXPECT_EQ(std::vector<int>(mesh->triangles().begin(), mesh->triangles().begin() + 6),
            (std::vector<int>{0, 1, 4, 4, 1, 5}));
  EXPECT_EQ(std::vector<int>(mesh->triangles().end() - 6, mesh->triangles().end()),
            (std::vector<int>{10, 11, 14, 14, 11, 15}));
  EXPECT_EQ(mesh->vertexCount(), 16);
  ASSERT_EQ(mesh->uv2().size(), 16u);
}

TEST_F(BubbleTest, StretchesAroundItsContentWithFixedCaps) {
  Bubble* bubble = MakeBubble();
  bubble->MakeBubbleFitContent();
  // The content reaches 2 to each side and 1 up and down, and a cap of 1 is added outside it on
  // all four sides.
  for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(ColumnX(*bubble, c), (std::vector<float>{-3, -2, 2, 3})[c]);
  for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(RowY(*bubble, r), (std::vector<float>{2, 1, -1, -2})[r]);
  ExpectNear(bubble->transform()->position(), Vector3(0.0f));
  engine::Mesh* mesh = bubble->mesh.Get();
  ExpectNear(mesh->vertices()[15], Vector3(3.0f, -2.0f, 0.0f));
  ExpectNear(mesh->bounds().extents, Vector3(3.0f, 2.0f, 0.0f));
}

TEST_F(BubbleTest, ALimitedWidthKeepsTheAnchoredEdgeWhereTheContentsWas) {
  Bubble* bubble = MakeBubble();
  bubble->anchor = engine::TextAnchor::MiddleLeft;
  // Negative entries set no limit, so just the width is cut, from 4 to 3. The left edge has to
  // stay at -2, which puts the centre at -0.5: -0.5 - 1.5 = -2.
  bubble->MakeBubbleFitContent({3.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f});
  EXPECT_FLOAT_EQ(ColumnX(*bubble, 1), -1.5f);
  EXPECT_FLOAT_EQ(ColumnX(*bubble, 2), 1.5f);
  EXPECT_FLOAT_EQ(bubble->transform()->position().x + ColumnX(*bubble, 1), -2.0f);
}

TEST_F(BubbleTest, AMinimumSizeGrowsTheBubbleAroundTheUpperRightCorner) {
  Bubble* bubble = MakeBubble();
  bubble->anchor = engine::TextAnchor::UpperRight;
  // The box grows from 4 by 2 to 6 by 4 while its corner at (2, 1) stays put, so the growth goes
  // left and down, to (-4, -3).
  bubble->MakeBubbleFitContent({-1.0f, -1.0f, -1.0f}, {6.0f, 4.0f, -1.0f});
  const engine::Aabb& bounds = bubble->contentBounds;
  ExpectNear(bounds.size(), Vector3(6.0f, 4.0f, 0.0f));
  EXPECT_FLOAT_EQ(bounds.max().x, 2.0f);
  EXPECT_FLOAT_EQ(bounds.max().y, 1.0f);
}

TEST_F(BubbleTest, PaddingIsDividedByTheBubblesScale) {
  Bubble* bubble = MakeBubble();
  bubble->padding = {1.0f, 0.5f, 0.0f};
  bubble->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
  bubble->MakeBubbleFitContent();
  // Padding counts on both sides after the division: 4 + 2 * (1 / 2) = 5 wide and 2 + 2 * 0.5 = 3
  // high, in world units. Half the width divided by the scale, 2.5 / 2, gives the local 1.25
  // below.
  ExpectNear(bubble->contentBounds.size(), Vector3(5.0f, 3.0f, 0.0f));
  // The centre part is drawn in the bubble's scaled space.
  EXPECT_FLOAT_EQ(ColumnX(*bubble, 2), 1.25f);
}

TEST_F(BubbleTest, TextureCoordinatesFollowTheTextureAreaAndTheCaps) {
  Bubble* bubble = MakeBubble();
  bubble->MakeBubbleFitContent();
  const std::vector<float> columns{0.0f, 0.333f, 0.666f, 1.0f};
  const std::vector<float> rows{1.0f, 0.666f, 0.333f, 0.0f};
  // The second set places the inner lines at cap over content size: 1 / 4 = 0.25 in from either
  // side, and 1 / 2 from top and bottom, so both inner rows meet at 0.5.
  const std::vector<float> columns2{0.0f, 0.25f, 0.75f, 1.0f};
  const std::vector<float> rows2{1.0f, 0.5f, 0.5f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const Vector2 first = bubble->uv[static_cast<std::size_t>(4 * r + c)];
      const Vector2 second = bubble->uv2[static_cast<std::size_t>(4 * r + c)];
      EXPECT_NEAR(first.x, columns[c], 1e-6f);
      EXPECT_NEAR(first.y, rows[r], 1e-6f);
      EXPECT_NEAR(second.x, columns2[c], 1e-6f);
      EXPECT_NEAR(second.y, rows2[r], 1e-6f);
    }
  }
  // Vertex 5 is the inner corner at row 1, column 1. Comparing it shows that the arrays also
  // reached the mesh.
  EXPECT_EQ(bubble->mesh->uv()[5], bubble->uv[5]);
  EXPECT_EQ(bubble->mesh->uv2()[5], bubble->uv2[5]);
}

TEST_F(BubbleTest, AnchoredOnTheBackgroundTheContentMovesToTheBubble) {
  Bubble* bubble = MakeBubble();
  bubble->anchorType = Bubble::AnchorType::AnchorOnBackground;
  bubble->offset = {0.0f, 1.0f, 0.0f};
  bubble->MakeBubbleFitContent();
  // The bubble keeps its place in this mode and the content goes to the bubble's position minus
  // the offset: 5 - 1 = 4 in y.
  ExpectNear(bubble->transform()->position(), Vector3(5.0f, 5.0f, 0.0f));
  ExpectNear(content->position(), Vector3(5.0f, 4.0f, 0.0f));
}

TEST_F(BubbleTest, ContentTurnedWithTheBubbleIsMeasuredInTheBubblesAxes) {
  Bubble* bubble = MakeBubble();
  const engine::Quaternion quarter = engine::EulerToQuaternion({0.0f, 0.0f, 90.0f});
  bubble->transform()->SetRotation(quarter);
  content->SetRotation(quarter);
  bubble->MakeBubbleFitContent();
  // Along the world axes the turned box is 2 wide and 4 high, which would give 2 and 3 here
  // instead of 3 and 2. The content's own rotation must be the same after the measuring.
  EXPECT_NEAR(ColumnX(*bubble, 3), 3.0f, 1e-4f);
  EXPECT_NEAR(RowY(*bubble, 0), 2.0f, 1e-4f);
  EXPECT_NEAR(content->rotation().z, quarter.z, 1e-6f);
  EXPECT_NEAR(content->rotation().w, quarter.w, 1e-6f);
}

TEST_F(BubbleTest, WithoutContentTheBubbleTakesTheMinimumSizeAroundItself) {
  Bubble* bubble = MakeBubble(false);
  bubble->MakeBubbleFitContent({-1.0f, -1.0f, -1.0f}, {2.0f, 2.0f, 0.0f});
  ExpectNear(bubble->contentBounds.center, Vector3(5.0f, 5.0f, 0.0f));
  ExpectNear(bubble->contentBounds.size(), Vector3(2.0f, 2.0f, 0.0f));
  bubble->clampPadding = true;
  // Without content and without a minimum nothing is left to give the box a size, so it shrinks to
  // zero.
  bubble->MakeBubbleFitContent();
  ExpectNear(bubble->contentBounds.size(), Vector3(0.0f));
}

TEST_F(BubbleTest, TheTagSitsOnTheBottomEdgeMirroredWhenItPointsRight) {
  Bubble* bubble = MakeBubble();
  engine::GameObject* tag = world.CreateGameObject("Tag");
  auto* tagRenderer = tag->AddComponent<engine::MeshRenderer>();
  tagRenderer->SetEnabled(false);
  bubble->speechBubbleTagRenderer = tagRenderer;
  bubble->speechBubbleTag = true;
  bubble->speechBubbleTagOffset = {0.5f, -0.5f, 0.0f};
  bubble->speechBubbleTagScale = 2.0f;
  bubble->speechBubbleTagDirection = Bubble::SpeechBubbleTagPosition::Right;
  bubble->MakeBubbleFitContent();
  EXPECT_TRUE(tagRenderer->enabled());
  // The tag is placed from the content box, not from the outer caps: 2 + 0.5 = 2.5 and -1 - 0.5 =
  // -1.5. Pointing right negates the x scale alone.
  ExpectNear(tag->transform()->position(), Vector3(2.5f, -1.5f, 0.0f));
  ExpectNear(tag->transform()->localScale(), Vector3(-2.0f, 2.0f, 2.0f));
  bubble->speechBubbleTagPosition = Bubble::SpeechBubbleTagPosition::Left;
  bubble->speechBubbleTag = false;
  bubble->MakeBubbleFitContent();
  EXPECT_FALSE(tagRenderer->enabled());
  // The offset is not mirrored on the left side: -2 + 0.5 = -1.5. The tag is moved even though its
  // renderer has just been switched off.
  ExpectNear(tag->transform()->position(), Vector3(-1.5f, -1.5f, 0.0f));
}

TEST_F(BubbleTest, RefitsEveryFrameWhenAsked) {
  Bubble* bubble = MakeBubble();
  bubble->makeBubbleFitContent = true;
  world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(ColumnX(*bubble, 3), 3.0f);
  // Doubling the content's width puts its edge at 4, and the cap of 1 makes 5. No fit is called
  // here, so the step has to do it.
  content->SetLocalScale({2.0f, 1.0f, 1.0f});
  world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(ColumnX(*bubble, 3), 5.0f);
}

}  // namespace
