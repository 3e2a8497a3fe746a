/*
 * Draws small scenes through the real GL renderer and judges them by the colour of single pixels
 * read back. A test builds cameras, materials and shapes with the fixture's helpers, calls Draw(),
 * which steps the world, renders and fills the pixel buffer, and then samples it with At(). Camera
 * order, clear flags, culling masks, render queues and vertex colours are covered. A change to the
 * scene shows in At() only after another Draw().
 */
#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace {

using gl_testing::GlFixture;
using gl_testing::IsColour;
using gl_testing::IsRed;

// Blue, while the shapes are red, green or orange, so a pixel that nothing covered cannot pass for
// a drawn one.
const engine::Color kClear{0.0f, 0.0f, 1.0f, 1.0f};

TEST_F(GlFixture, ARedBoxAheadOfThePerspectiveCameraFillsTheCentreAndLeavesTheCornersClear) {
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  MakeShape("Box", engine::PrimitiveType::Cube, {0.0f, 0.0f, 5.0f}, MakeMaterial({1.0f, 0.0f, 0.0f, 1.0f}, "Standard"));
  Draw();
  EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
  // The first element spells out std::pair, which fixes the type of the list for the plain braces
  // after it.
  for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(IsColour(At(x, y), 0, 0, 255)) << x << "," << y;
}

TEST_F(GlFixture, TheOrthographicUiCameraDrawsOverTheSceneAndOnlyInsideItsQuad) {
  // The main camera sees layer 0 alone, where MakeShape puts the box by default; the button on
  // layer 5 is left to the UI camera.
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear)->cullingMask = engine::LayerMask{1 << 0};
  MakeShape("Box", engine::PrimitiveType::Cube, {0.0f, 0.0f, 3.0f}, MakeMaterial({1.0f, 0.0f, 0.0f, 1.0f}));
  engine::Camera* ui = MakeCamera("UICamera", {100.0f, 0.0f, 0.0f}, kClear);
  ui->orthographic = true;
  ui->orthographicSize = 1.0f;
  // The higher depth makes this camera draw after the main one.
  ui->depth = 1.0f;
  ui->clearFlags = engine::CameraClearFlags::Depth;
  ui->cullingMask = engine::LayerMask{1 << 5};
  // A tenth of the UI camera's height, at its centre: the middle of the screen turns green.
  engine::GameObject* quad = MakeShape("Button", engine::PrimitiveType::Quad, {100.0f, 0.0f, 1.0f},
                                       MakeMaterial({0.0f, 1.0f, 0.0f, 1.0f}), 5);
  // An orthographic size of 1 gives a view 2 units high, so 0.2 units cover 12 of the 120 rows,
  // about 54 to 66. Row 64 below falls inside the quad and row 74 outside.
  quad->transform()->SetLocalScale({0.2f, 0.2f, 1.0f});
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2), 0, 255, 0));
  // Outside the quad but on the box, the box still shows: the UI camera cleared depth only.
  EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2 + 14)));
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2 + 4), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(0, 0), 0, 0, 255));
}

TEST_F(GlFixture, ACullingMaskLeavesALayerOut) {
  engine::Camera* camera = MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  MakeShape("Box", engine::PrimitiveType::Cube, {0.0f, 0.0f, 5.0f}, MakeMaterial({1.0f, 0.0f, 0.0f, 1.0f}), 8);
  // Every bit but bit 8 is set, so the box's layer is the one left out.
  camera->cullingMask = engine::LayerMask{~(1 << 8)};
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2), 0, 0, 255));
  camera->cullingMask = engine::LayerMask{1 << 8};
  Draw();
  EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
}

TEST_F(GlFixture, TheRenderQueueDecidesWhichOfTwoOverlappingQuadsShows) {
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  // Blended quads write no depth: the later queue is drawn last and shows, even from behind.
  struct Case {
    int nearQueue;
    int farQueue;
    bool nearShows;
  };
  for (const Case c : {Case{3000, 3100, false}, Case{3100, 3000, true}}) {
    engine::GameObject* nearQuad =
        MakeShape("Near", engine::PrimitiveType::Quad, {0.0f, 0.0f, 2.0f},
                  MakeMaterial({1.0f, 0.0f, 0.0f, 1.0f}, "Unlit/Transparent", c.nearQueue));
    engine::GameObject* farQuad =
        MakeShape("Far", engine::PrimitiveType::Quad, {0.0f, 0.0f, 3.0f},
                  MakeMaterial({0.0f, 1.0f, 0.0f, 1.0f}, "Unlit/Transparent", c.farQueue));
    Draw();
    const auto centre = At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(c.nearShows ? IsRed(centre) : IsColour(centre, 0, 255, 0)) << c.nearQueue << " vs " << c.farQueue;
    // Both quads go before the next case, or they would still be drawn among its own pair.
    world.DestroyImmediate(nearQuad);
    world.DestroyImmediate(farQuad);
  }
}

TEST_F(GlFixture, VertexColoursAndTheMaterialColourMultiply) {
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  engine::GameObject* quad = MakeShape("Quad", engine::PrimitiveType::Quad, {0.0f, 0.0f, 1.0f},
                                       MakeMaterial({1.0f, 1.0f, 0.0f, 1.0f}));
  engine::Mesh* mesh = quad->GetComponent<engine::MeshFilter>()->sharedMesh.Get();
  // One colour for each of the quad's four vertices. Green comes out as 0.5 * 1 * 255 = 127.5,
  // within the tolerance of 2 around 128, and blue as 1 * 0 = 0.
  const std::vector<engine::Color> colours(4, engine::Color{1.0f, 0.5f, 1.0f, 1.0f});
  mesh->SetColors(colours);
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2), 255, 128, 0));
}

}  // namespace
