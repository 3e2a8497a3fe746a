// What a material gives the drawn pixels: its main texture with offset and scale, and the sorting
// order inside a queue; and the shared tracer's segment lines as they are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/segment_line.h"
#include "engine/render/texture_2d.h"
#include "gl_fixture.h"

namespace {

using gl_testing::GlFixture;
using gl_testing::IsColour;
using gl_testing::IsRed;

const engine::Color kClear{0.0f, 0.0f, 1.0f, 1.0f};

TEST_F(GlFixture, TheMainTextureColoursTheQuadThroughItsOffsetAndScale) {
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  // Two pixels: red on the left, green on the right.
  auto texture = std::make_unique<engine::Texture2D>("Halves", 2, 1);
  ASSERT_TRUE(texture->SetPixels({255, 0, 0, 255, 0, 255, 0, 255}));
  engine::Material* material = MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, "Unlit/Texture");
  material->SetMainTexture(world.AdoptAsset(std::move(texture)));
  engine::GameObject* quad = MakeShape("Quad", engine::PrimitiveType::Quad, {0.0f, 0.0f, 1.0f}, material);
  quad->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
  Draw();
  EXPECT_TRUE(IsRed(At(kWidth / 2 - 10, kHeight / 2)));
  EXPECT_TRUE(IsColour(At(kWidth / 2 + 10, kHeight / 2), 0, 255, 0));
  // Half the texture, from its middle: green all over.
  material->SetMainTextureScale({0.5f, 1.0f});
  material->SetMainTextureOffset({0.5f, 0.0f});
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2 - 10, kHeight / 2), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(kWidth / 2 + 10, kHeight / 2), 0, 255, 0));
}

TEST(TexturePixels, PixelsThatDoNotFitTheTextureAreRefusedAndTheOldOnesKept) {
  engine::Texture2D texture("Small", 2, 2);
  ASSERT_TRUE(texture.SetPixels(std::vector<std::uint8_t>(16, 7)));
  const auto revision = texture.pixelsRevision();
  EXPECT_FALSE(texture.SetPixels(std::vector<std::uint8_t>(15, 9)));
  EXPECT_EQ(texture.pixels(), std::vector<std::uint8_t>(16, 7));
  EXPECT_EQ(texture.pixelsRevision(), revision);
}

TEST_F(GlFixture, InsideOneQueueTheHigherSortingOrderIsDrawnOver) {
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  engine::GameObject* nearQuad = MakeShape("Near", engine::PrimitiveType::Quad, {0.0f, 0.0f, 2.0f},
                                           MakeMaterial({1.0f, 0.0f, 0.0f, 1.0f}, "Sprites/Default", 3000));
  engine::GameObject* farQuad = MakeShape("Far", engine::PrimitiveType::Quad, {0.0f, 0.0f, 3.0f},
                                          MakeMaterial({0.0f, 1.0f, 0.0f, 1.0f}, "Sprites/Default", 3000));
  // Same queue and order: the farther is drawn first, so the nearer shows.
  Draw();
  EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
  farQuad->GetComponent<engine::MeshRenderer>()->sortingOrder = 1;
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2), 0, 255, 0));
  (void)nearQuad;
}

TEST_F(GlFixture, ASegmentLineDrawsItsSegmentsAtTheirWidthOnScreen) {
  engine::Camera* camera = MakeCamera("Main", {0.0f, 0.0f, -5.0f}, kClear);
  const std::vector<engine::Vector3> points{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
  engine::SegmentLine line("Tracers", points, {1.0f, 1.0f, 0.0f, 1.0f},
                           MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, "Particles/Alpha Blended", 3000), 6.0f);
  world.Step(1.0f / 60.0f);
  line.Draw3D(camera);
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2), 255, 255, 0));
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2 - 6), 0, 0, 255));
  EXPECT_TRUE(IsColour(At(2, kHeight / 2), 0, 0, 255));
}

}  // namespace
