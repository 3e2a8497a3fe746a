// What each kind of renderer puts on screen, drawn for real offscreen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "gl_fixture.h"

namespace {

using gl_testing::GlFixture;
using gl_testing::IsColour;
using gl_testing::IsRed;

// Opaque blue, a colour the text, line, trail, box and fog do not use, so a pixel that is not blue
// was drawn on.
const engine::Color kClear{0.0f, 0.0f, 1.0f, 1.0f};

bool IsClear(const gl_testing::Pixel& p) { return IsColour(p, 0, 0, 255); }

// Projects the renderer's bounds to the screen and counts the drawn pixels on either side of that
// rectangle. This checks the glyph mesh and its reported bounds against each other, without fixing
// the look of the letters.
TEST_F(GlFixture, ATextMeshCoversPixelsInsideItsBoundsAndNoneOutside) {
  engine::Camera* camera = MakeCamera("Main", {0.0f, 0.0f, -10.0f}, kClear);
  engine::GameObject* label = world.CreateGameObject("Label");
  auto* text = label->AddComponent<engine::TextMesh>();
  text->text = "HQ 42\nok";
  text->anchor = engine::TextAnchor::MiddleCenter;
  text->color = {1.0f, 1.0f, 1.0f, 1.0f};
  label->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, "GUI/Text Shader", 3000));
  Draw();

  // The text block's corners on the screen, in image rows from the top.
  const engine::Aabb box = label->GetComponent<engine::MeshRenderer>()->bounds();
  const engine::Vector3 low = camera->WorldToScreenPoint(box.min());
  const engine::Vector3 high = camera->WorldToScreenPoint(box.max());
  // Min and max make the result independent of which corner projects further left or higher. The
  // extra pixel on each side allows for rounding at the edges.
  const float left = std::min(low.x, high.x) - 1.0f;
  const float right = std::max(low.x, high.x) + 1.0f;
  // Screen points count y up from the bottom while image rows count down from the top, so the
  // larger y gives the smaller row.
  const float top = static_cast<float>(kHeight) - std::max(low.y, high.y) - 1.0f;
  const float bottom = static_cast<float>(kHeight) - std::min(low.y, high.y) + 1.0f;
  // Stops here if the rectangle is nearly empty, since the counts below would then say little.
  ASSERT_GT(right - left, 10.0f);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (IsClear(At(x, y))) continue;
      const bool within = x >= left && x <= right && y >= top && y <= bottom;
      (within ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // Strokes, not filled boxes: the block is far from covered.
  EXPECT_LT(inside, static_cast<int>((right - left) * (bottom - top) * 0.8f));
}

TEST_F(GlFixture, ALineRendererDrawsABandThroughItsPositionsInItsColours) {
  MakeCamera("Main", {0.0f, 0.0f, -5.0f}, kClear);
  engine::GameObject* g = world.CreateGameObject("Line");
  auto* line = g->AddComponent<engine::LineRenderer>();
  // The ends lie 10 units to either side of a camera just 5 away, so the band is expected to reach
  // column 5 as well as the centre.
  line->SetPositions(std::vector<engine::Vector3>{{-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
  line->SetWidth(0.4f, 0.4f);
  // The material is white, so green on the screen must come from the line's own colours.
  line->SetColors({0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  line->SetSharedMaterial(MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, "Unlit/Color"));
  Draw();
  EXPECT_TRUE(IsColour(At(kWidth / 2, kHeight / 2), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(5, kHeight / 2), 0, 255, 0));
  EXPECT_TRUE(IsClear(At(kWidth / 2, 10)));
}

TEST_F(GlFixture, ATrailDrawsWhereItsObjectWent) {
  MakeCamera("Main", {0.0f, 0.0f, -5.0f}, kClear);
  engine::GameObject* g = world.CreateGameObject("Bullet");
  auto* trail = g->AddComponent<engine::TrailRenderer>();
  trail->startWidth = trail->endWidth = 0.4f;
  trail->startColor = trail->endColor = {1.0f, 0.0f, 0.0f, 1.0f};
  trail->SetSharedMaterial(MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, "Unlit/Color"));
  // Nine positions from -2 to 2; steps of 0.5 are exact in floating point, so the last one is not
  // lost. The world must step after each move for the trail to follow the path, which takes 9 / 60
  // = 0.15 seconds in all.
  for (float x = -2.0f; x <= 2.0f; x += 0.5f) {
    g->transform()->SetPosition({x, 0.0f, 0.0f});
    world.Step(1.0f / 60.0f);
  }
  Draw();
  // With too few recorded points there is no band to look for, so the pixel checks are not
  // reached.
  ASSERT_GT(trail->positionCount(), 2);
  EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
  EXPECT_TRUE(IsClear(At(kWidth / 2, 10)));
  // Near the left border, beyond the trail's start at x = -2.
  EXPECT_TRUE(IsClear(At(2, kHeight / 2)));
}

TEST_F(GlFixture, ParticlesAreQuadsFacingTheCamera) {
  engine::GameObject* cameraObject = MakeCamera("Main", {0.0f, 0.0f, -5.0f}, kClear)->gameObject();
  engine::GameObject* g = world.CreateGameObject("Sparks");
  g->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  auto* sparks = g->AddComponent<engine::ParticleSystem>();
  // Without this the system could add particles of its own; the three emitted below are meant to
  // be the whole scene. Zero speed keeps them in the centre of the view and the long lifetime
  // keeps them alive through both draws.
  sparks->playOnAwake = false;
  sparks->startSpeed = engine::MinMaxCurve::Constant(0.0f);
  sparks->startSize = engine::MinMaxCurve::Constant(1.0f);
  sparks->startLifetime = engine::MinMaxCurve::Constant(100.0f);
  sparks->Emit(3);
  // Seen from the side, a quad facing the camera still covers the centre.
  for (const engine::Vector3 eye : {engine::Vector3{0.0f, 0.0f, -5.0f}, engine::Vector3{-5.0f, 0.0f, 0.0f}}) {
    cameraObject->transform()->SetPosition(eye);
    // Has to follow SetPosition, because the direction to the origin depends on where the camera
    // stands. A quad fixed in the XY plane would be edge-on from the second position and leave the
    // centre blue.
    cameraObject->transform()->LookAt({0.0f, 0.0f, 0.0f});
    Draw();
    EXPECT_FALSE(IsClear(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsClear(At(2, 2)));
  }
}

TEST_F(GlFixture, FogBlendsFarGeometryIntoTheFogColour) {
  MakeCamera("Main", {0.0f, 0.0f, 0.0f}, kClear);
  MakeShape("Box", engine::PrimitiveType::Cube, {0.0f, 0.0f, 3.0f}, MakeMaterial({1.0f, 0.0f, 0.0f, 1.0f}));
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor({0.0f, 1.0f, 0.0f, 1.0f});
  struct Case {
    float start;
    float end;
    bool fogged;
  };
  // Linear fog weighs the surface colour by (end - distance) / (end - start), clamped to 0..1. For
  // the box about 3 away, the range 0..1 gives a negative weight and so pure fog green; 10..20
  // gives more than 1 and so plain red.
  for (const Case c : {Case{0.0f, 1.0f, true}, Case{10.0f, 20.0f, false}}) {
    engine::RenderSettings::SetFogStartDistance(c.start);
    engine::RenderSettings::SetFogEndDistance(c.end);
    Draw();
    const auto centre = At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(c.fogged ? IsColour(centre, 0, 255, 0) : IsRed(centre)) << c.start << ".." << c.end;
  }
}

// The scene holds no shapes, so the colours seen are the cameras' clears alone. If a clear ignored
// the viewport rectangle, one colour would cover both halves.
TEST_F(GlFixture, EachCameraClearsAndDrawsOnlyItsViewport) {
  engine::Camera* left = MakeCamera("Left", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  engine::Camera* right = MakeCamera("Right", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  Draw();
  EXPECT_TRUE(IsRed(At(10, kHeight / 2)));
  EXPECT_TRUE(IsColour(At(kWidth - 10, kHeight / 2), 0, 255, 0));
  // A camera that clears nothing over the whole screen leaves both halves as they were.
  MakeCamera("Over", {0.0f, 0.0f, 0.0f}, kClear)->clearFlags = engine::CameraClearFlags::Nothing;
  Draw();
  // The third camera has a blue clear colour, so blue here would mean that its clear flags were
  // not respected.
  EXPECT_TRUE(IsRed(At(10, kHeight / 2)));
}

}  // namespace
