/*
 * Measures laid-out text against a hand-made font whose advances and line height are round
 * numbers, so that the expected boxes can be worked out by hand. The fixture puts a text and a
 * mesh renderer on one object in a fresh world. A table of cases checks the box in local space,
 * and two further tests check the renderer's world-space box and that a change of text, font or
 * setting shows in the next measurement.
 */
#include "engine/render/text_mesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Aabb;
using engine::TextAnchor;
using engine::TextMesh;
using engine::Vector3;
using render_testing::ExpectNear;

// Size 10, line height 12, ascent 9; every letter advances 10 font units, the space 5.
std::unique_ptr<engine::Font> TestFont() {
  auto font = std::make_unique<engine::Font>("Test", 10.0f, 12.0f, 9.0f);
  for (char32_t c : std::u32string_view(U"abcdefghijklmnopqrstuvwxyz")) {
    font->SetGlyph(c, engine::Glyph{10.0f, {1.0f, -2.0f}, 8.0f, 11.0f, {}});
  }
  font->SetGlyph(U' ', engine::Glyph{5.0f, {}, 0.0f, 0.0f, {}});
  return font;
}

// The initialisers run in declaration order, so the world has to stay first: the font, the label
// and both components are made through it and held here as plain pointers.
struct TextMeshTest : testing::Test {
  engine::World world;
  engine::Font* font = world.AdoptAsset(TestFont());
  engine::GameObject* label = world.CreateGameObject("Label");
  TextMesh* text = label->AddComponent<TextMesh>();
  engine::MeshRenderer* renderer = label->AddComponent<engine::MeshRenderer>();

  TextMeshTest() { text->font = font; }
};

struct BoundsCase {
  const char* name;
  const char* text;
  float characterSize;
  // 0 stands for the font's own size, here 10, so a case with 20 gets a box twice as large.
  int fontSize;
  TextAnchor anchor;
  Vector3 center;
  Vector3 extents;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c) { return out << c.name; }

// A font unit is characterSize x fontSize / 10 / 10 units; a line is 12 font units high.
constexpr BoundsCase kBoundsCases[] = {
    // Lines 2 and 3 letters wide: 30 font units by 24 (one line plus one line step).
    {"TwoLinesUpperLeft", "ab\nabc", 1.0f, 0, TextAnchor::UpperLeft, {1.5f, -1.2f, 0.0f}, {1.5f, 1.2f, 0.0f}},
    {"CharacterSizeScales", "ab\nabc", 2.0f, 0, TextAnchor::UpperLeft, {3.0f, -2.4f, 0.0f}, {3.0f, 2.4f, 0.0f}},
    {"FontSizeScalesLikeCharacterSize", "ab\nabc", 1.0f, 20, TextAnchor::UpperLeft, {3.0f, -2.4f, 0.0f},
     {3.0f, 2.4f, 0.0f}},
    {"MiddleCenterIsCentred", "ab\nabc", 1.0f, 0, TextAnchor::MiddleCenter, {0.0f, 0.0f, 0.0f}, {1.5f, 1.2f, 0.0f}},
    {"LowerRightHangsUpAndLeft", "a b", 1.0f, 0, TextAnchor::LowerRight, {-1.25f, 0.6f, 0.0f}, {1.25f, 0.6f, 0.0f}},
    {"TrailingBreakAddsALine", "abc\n", 1.0f, 0, TextAnchor::UpperLeft, {1.5f, -1.2f, 0.0f}, {1.5f, 1.2f, 0.0f}},
    {"EmptyTextIsAPoint", "", 1.0f, 0, TextAnchor::MiddleCenter, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
};

class TextMeshBoundsTest : public TextMeshTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(TextMeshBoundsTest, ComeFromGlyphAdvancesAndLineHeights) {
  const BoundsCase& c = GetParam();
  text->text = c.text;
  text->characterSize = c.characterSize;
  text->fontSize = c.fontSize;
  text->anchor = c.anchor;
  const Aabb bounds = text->localBounds();
  ExpectNear(bounds.center, c.center);
  ExpectNear(bounds.extents, c.extents);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Texts, TextMeshBoundsTest, testing::ValuesIn(kBoundsCases),
                         [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST_F(TextMeshTest, TheRendererCarriesTheTextBoundsIntoWorldSpace) {
  text->text = "ab\nabc";
  label->transform()->SetPosition({10.0f, 0.0f, 5.0f});
  label->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
  // The local centre 1.5 is doubled by the scale and moved by 10, giving 13 along x.
  ExpectNear(renderer->bounds().center, {13.0f, -1.2f, 5.0f});
  ExpectNear(renderer->bounds().extents, {3.0f, 1.2f, 0.0f});

  // Measured again at once after a turn, as text fitting does.
  label->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
  ExpectNear(renderer->bounds().extents, {1.2f, 3.0f, 0.0f});
}

TEST_F(TextMeshTest, LayoutFollowsChangesOfTextFontAndSettings) {
  text->text = "ab";
  EXPECT_FLOAT_EQ(text->localBounds().size().x, 2.0f);
  text->text = "abcd";
  EXPECT_FLOAT_EQ(text->localBounds().size().x, 4.0f);
  // The text stays "abcd" here, so the new width of (30 + 10 + 10 + 10) / 10 = 6 must come from
  // noticing the changed glyph.
  font->SetGlyph(U'a', engine::Glyph{30.0f, {}, 8.0f, 11.0f, {}});
  EXPECT_FLOAT_EQ(text->localBounds().size().x, 6.0f);
  text->lineSpacing = 2.0f;
  text->text = "a\na";
  // The first line counts its plain height of 1.2; the spacing of 2 stretches just the step to the
  // second line, 2 x 1.2.
  EXPECT_FLOAT_EQ(text->localBounds().size().y, 1.2f + 2.4f);

  // Without a font, the fallback's advance of 6 at size 10 applies.
  text->font = nullptr;
  text->text = "abc";
  EXPECT_EQ(&text->ResolvedFont(), &engine::Font::Fallback());
  EXPECT_FLOAT_EQ(text->localBounds().size().x, 1.8f);
}

}  // namespace
