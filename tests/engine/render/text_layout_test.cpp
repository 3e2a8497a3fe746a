#include "engine/render/text_layout.h"

#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Font;
using engine::TextAlignment;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextLayoutSettings;

// Size 10, line height 12, ascent 9. Each letter advances 10 font units (1 unit at character size 1)
// and draws an 8 x 11 box from (1, -2); the space advances 5 and draws nothing.
Font TestFont() {
  Font font("Test", 10.0f, 12.0f, 9.0f);
  for (char32_t c : std::u32string_view(U"abcdefghijklmnopqrstuvwxyz")) {
    font.SetGlyph(c, engine::Glyph{10.0f, {1.0f, -2.0f}, 8.0f, 11.0f, {0.0f, 0.0f, 0.1f, 0.1f}});
  }
  font.SetGlyph(U' ', engine::Glyph{5.0f, {0.0f, 0.0f}, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}});
  return font;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

struct TextLayoutTest : testing::Test {
  Font font = TestFont();
};

TEST_F(TextLayoutTest, BoundsComeFromAdvancesAndLineHeightsTimesCharacterSize) {
  TextLayoutSettings settings;
  settings.characterSize = 2.0f;  // a font unit is 0.2 units; a line 2.4 high
  const TextLayout layout("abc\nab\n", font, settings);
  EXPECT_EQ(layout.LineWidths(), (std::vector<float>{6.0f, 4.0f, 0.0f}));
  ExpectNear(layout.BoundsSize(), {6.0f, 7.2f});
  ExpectNear(layout.BoundsCentre(), {3.0f, -3.6f});

  ASSERT_EQ(layout.Quads().size(), 5u);
  const engine::GlyphQuad& first = layout.Quads()[0];
  ExpectNear(first.min, {0.2f, -2.2f});  // baseline at -ascent, box from 2 below it
  ExpectNear(first.max, {1.8f, 0.0f});
  const engine::GlyphQuad& secondLine = layout.Quads()[3];
  EXPECT_EQ(secondLine.line, 1);
  ExpectNear(secondLine.min, {0.2f, -4.6f});

  settings.lineSpacing = 1.5f;  // baselines 3.6 apart; the block keeps one full line at the bottom
  const TextLayout spaced("abc\nab\n", font, settings);
  ExpectNear(spaced.BoundsSize(), {6.0f, 2.4f + 2.0f * 3.6f});
  ExpectNear(spaced.Quads()[3].min, {0.2f, -1.8f - 0.4f - 3.6f});
}

TEST_F(TextLayoutTest, EmptyTextHasNoLinesAndNoSize) {
  const TextLayout layout("", font);
  EXPECT_TRUE(layout.LineWidths().empty());
  EXPECT_TRUE(layout.Quads().empty());
  ExpectNear(layout.BoundsSize(), {0.0f, 0.0f});
}

struct AnchorCase {
  TextAnchor anchor;
  const char* name;
  glm::vec2 centre;
};

std::ostream& operator<<(std::ostream& out, const AnchorCase& c) { return out << c.name; }

// "ab\nabc" at character size 1 is 3 wide and 2.4 high.
constexpr AnchorCase kAnchorCases[] = {
    {TextAnchor::UpperLeft, "UpperLeft", {1.5f, -1.2f}},      {TextAnchor::UpperCenter, "UpperCenter", {0.0f, -1.2f}},
    {TextAnchor::UpperRight, "UpperRight", {-1.5f, -1.2f}},   {TextAnchor::MiddleLeft, "MiddleLeft", {1.5f, 0.0f}},
    {TextAnchor::MiddleCenter, "MiddleCenter", {0.0f, 0.0f}}, {TextAnchor::MiddleRight, "MiddleRight", {-1.5f, 0.0f}},
    {TextAnchor::LowerLeft, "LowerLeft", {1.5f, 1.2f}},       {TextAnchor::LowerCenter, "LowerCenter", {0.0f, 1.2f}},
    {TextAnchor::LowerRight, "LowerRight", {-1.5f, 1.2f}},
};

class TextLayoutAnchorTest : public testing::TestWithParam<AnchorCase> {};

TEST_P(TextLayoutAnchorTest, PutsTheAnchorPointOfTheBlockAtTheOrigin) {
  TextLayoutSettings settings;
  settings.anchor = GetParam().anchor;
  const TextLayout layout("ab\nabc", TestFont(), settings);
  ExpectNear(layout.BoundsSize(), {3.0f, 2.4f});
  ExpectNear(layout.BoundsCentre(), GetParam().centre);
  // The glyphs move with the block.
  const glm::vec2 fromUpperLeft = layout.Quads()[2].min - (GetParam().centre - glm::vec2(1.5f, -1.2f));
  ExpectNear(fromUpperLeft, {0.1f, -2.3f});  // second baseline at -0.9 - 1.2, box from 0.2 below
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextLayoutAnchorTest, testing::ValuesIn(kAnchorCases),
                         [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, AlignmentPlacesTheShorterLineInsideTheWidestOne) {
  struct Case {
    TextAlignment alignment;
    float shortLineLeft;
  };
  constexpr Case kCases[] = {{TextAlignment::Left, 0.0f}, {TextAlignment::Center, 0.5f}, {TextAlignment::Right, 1.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    TextLayoutSettings settings;
    settings.alignment = c.alignment;
    settings.anchor = TextAnchor::UpperLeft;
    const TextLayout layout("ab\nabc", font, settings);
    EXPECT_NEAR(layout.Quads()[0].min.x, c.shortLineLeft + 0.1f, 1e-5f);
    EXPECT_NEAR(layout.Quads()[2].min.x, 0.1f, 1e-5f);
    ExpectNear(layout.BoundsCentre(), {1.5f, -1.2f});
  }
}

TEST_F(TextLayoutTest, TagsTakeNoWidthAndStyleWhatFollows) {
  const TextLayout layout("a<color=red>b<b>c</b></color><size=20>d</size>e", font);
  ASSERT_EQ(layout.Quads().size(), 5u);
  EXPECT_NEAR(layout.LineWidths()[0], 0.1f * (10 + 10 + 10 + 20 + 10), 1e-5f);
  EXPECT_TRUE(layout.MissingCharacters().empty());

  const auto& q = layout.Quads();
  EXPECT_EQ(q[0].colour, glm::vec4(1.0f));
  EXPECT_EQ(q[1].colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(q[1].bold);
  EXPECT_TRUE(q[2].bold);
  EXPECT_EQ(q[2].colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // Twice the font's size: twice the box and advance.
  EXPECT_NEAR(q[3].max.y - q[3].min.y, 2.2f, 1e-5f);
  EXPECT_NEAR(q[4].min.x - q[3].min.x, 2.0f - 0.1f, 1e-5f);
  EXPECT_EQ(q[4].colour, glm::vec4(1.0f));
}

// Relative sizes step from the size in effect (the font's, or an open size tag's) and close like any
// size. Each letter here advances 1 unit at the font's size of 10.
TEST_F(TextLayoutTest, RelativeSizesStepFromTheSizeInEffect) {
  struct Case {
    const char* text;
    float width;
    float lastHeight;  // of the last letter's box; 1.1 at the font's size
  };
  const Case cases[] = {
      {"a<size=+10>b</size>c", 1 + 2 + 1, 1.1f},
      {"<size=+2>b", 1.2f, 1.1f * 1.2f},
      {"<size=-5>b", 0.5f, 0.55f},
      {"<size=20>a<size=+10>b</size>c</size>d", 2 + 3 + 2 + 1, 1.1f},
      {"<size=+10><size=-5>b", 1.5f, 1.65f},
      {"<size=+0.5>b", 1.05f, 1.155f},
      // A step to no size keeps the size in effect, and its closing tag pairs with it.
      {"<size=20><size=-20>a</size>b</size>c", 2 + 2 + 1, 1.1f},
      {"<size=-30>ab", 2, 1.1f},
  };
  for (const Case& c : cases) {
    const TextLayout layout(c.text, font);
    ASSERT_FALSE(layout.Quads().empty()) << c.text;
    EXPECT_NEAR(layout.LineWidths()[0], c.width, 1e-5f) << c.text;
    const auto& last = layout.Quads().back();
    EXPECT_NEAR(last.max.y - last.min.y, c.lastHeight, 1e-5f) << c.text;
  }
  // Not a step: drawn as text, as any tag this layout does not know.
  const Font& mono = Font::Fallback();
  for (const char* text : {"<size=+>", "<size=-x>", "<size=+-2>", "<size=+0>", "<size=++2>"}) {
    EXPECT_NEAR(TextLayout(text, mono).LineWidths()[0], static_cast<float>(std::string(text).size()) * 0.6f, 1e-5f)
        << text;
  }
}

TEST_F(TextLayoutTest, TagsAreTextWhenRichTextIsOffOrTheTagIsUnknown) {
  const Font& mono = Font::Fallback();  // 0.6 units a character at character size 1
  TextLayoutSettings plain;
  plain.richText = false;
  EXPECT_NEAR(TextLayout("a<b>b</b>", mono, plain).LineWidths()[0], 9 * 0.6f, 1e-5f);
  EXPECT_NEAR(TextLayout("a<b>b</b>", mono).LineWidths()[0], 2 * 0.6f, 1e-5f);

  const TextLayout unknown("<u>a<color=nope>b<size=0>", mono);
  EXPECT_NEAR(unknown.LineWidths()[0], 25 * 0.6f, 1e-5f);
  const TextLayout hex("<color=#00FF0080>a", mono);
  EXPECT_EQ(hex.Quads()[0].colour, glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
}

TEST_F(TextLayoutTest, MissingCharactersTakeNoWidthAndAreReportedOnce) {
  const TextLayout layout("a\u20AC b\u20ACZ", font);
  EXPECT_NEAR(layout.LineWidths()[0], 2.5f, 1e-5f);
  EXPECT_EQ(layout.Quads().size(), 2u);
  EXPECT_EQ(layout.MissingCharacters(), (std::vector<char32_t>{U'\u20AC', U'Z'}));
  EXPECT_FALSE(font.HasCharacter(U'Z'));
}

// A layout laid out again in place (as a text mesh does each time its text changes) keeps nothing of
// the text before: the same as a new layout of the new text, the empty text included.
TEST_F(TextLayoutTest, LayingOutAgainInPlaceMatchesANewLayout) {
  TextLayoutSettings centred;
  centred.anchor = TextAnchor::MiddleCenter;
  TextLayout reused("<color=red>abc\u20AC</color>\nde fgh", font, centred);
  for (const std::string_view text : {"xy", "", "a\nb\nc Z"}) {
    reused.Layout(text, font, centred);
    const TextLayout fresh(text, font, centred);
    ASSERT_EQ(reused.Quads().size(), fresh.Quads().size()) << text;
    for (std::size_t i = 0; i < fresh.Quads().size(); ++i) {
      ExpectNear(reused.Quads()[i].min, fresh.Quads()[i].min);
      EXPECT_EQ(reused.Quads()[i].colour, fresh.Quads()[i].colour) << text;
      EXPECT_EQ(reused.Quads()[i].line, fresh.Quads()[i].line) << text;
    }
    EXPECT_EQ(reused.LineWidths(), fresh.LineWidths()) << text;
    EXPECT_EQ(reused.MissingCharacters(), fresh.MissingCharacters()) << text;
    ExpectNear(reused.BoundsCentre(), fresh.BoundsCentre());
    ExpectNear(reused.BoundsSize(), fresh.BoundsSize());
  }
}

}  // namespace
