/*
 * Checks the helper that wraps, hyphenates and shortens text to a width, together with its
 * inverse, its tag parser and its width measurement. The fixture labels a text mesh with a font
 * whose characters are one unit wide, so a width in these tests reads as a number of characters. A
 * table of cases drives the plain fitting runs, which must log no warning or error. The separate
 * tests cover scaling, input that cannot be fitted, a glyph the font lacks and a null mesh, and
 * check the log as well as the text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/game_types.h"
#include "tests/ui/text/unit_font.h"
#include "ui/text/text_bounds_helper.h"

namespace {

using engine::LogLevel;
using game::TextBoundsHelper;

using ui_testing::UnitFont;

struct TextBoundsHelperTest : testing::Test {
  TextBoundsHelperTest() {
    game::RegisterGameTypes();
    mesh = world.CreateGameObject("Label")->AddComponent<engine::TextMesh>();
    // The world takes over the font, so it lives as long as the mesh that refers to it.
    mesh->font = world.AdoptAsset(UnitFont());
  }

  engine::World world;
  engine::TextMesh* mesh = nullptr;
};

// One row of the fitting table. A maxLines of -1 sets no limit, and the name also becomes the
// suffix of the test's name, so it must be unique and made of letters, digits or underscores.
struct FitCase {
  const char* name;
  const char* text;
  float width;
  int maxLines;
  bool ellipsis;
  int interval;
  const char* expected;
};

// googletest finds this by argument-dependent lookup and prints the case's name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

constexpr int kNone = TextBoundsHelper::kNoEllipsisInterval;

// A trailing space does not count against the width: "hello " fits into 5. A hyphen does, so width
// 4 takes "abc-", and an ellipsis takes three, so width 5 leaves "ab...". Tags count as nothing
// except a quad, which takes a tenth of its size here: "abcd" with size 2 measures 4.2, fitting
// into 4.2 but not into 4.1. With size 20 it measures 2, and the word before it moves along to the
// next line. An interval of 1 shortens each line but the last.
constexpr FitCase kFitCases[] = {
    {"WrapsAfterTheLastSpace", "hello world foo", 5, -1, true, kNone, "hello \nworld \nfoo"},
    {"HyphenatesALongWord", "abcdefghij", 4, -1, true, kNone, "abc-\ndef-\nghij"},
    {"HyphenatesIntoLinesThatAllFit", "abcdefghijklmnop", 5, -1, true, kNone, "abcd-\nefgh-\nijkl-\nmnop"},
    {"CutsTheSecondLineWithAnEllipsis", "one two three four five six", 9, 2, true, kNone, "one two \nthree..."},
    {"CutsWithoutAnEllipsis", "one two three four five six", 9, 2, false, kNone, "one two \nthree "},
    {"CutsTheWordThatOverflowsTheLastLine", "abcdefgh ijkl", 5, 1, true, kNone, "ab..."},
    {"CutsAtABreakOfTheText", "ab\ncd\nef", 10, 2, true, kNone, "ab\ncd..."},
    {"KeepsABreakAtTheEndOfTheText", "abc\n", 10, 1, true, kNone, "abc\n"},
    {"LeavesAFittingTextAlone", "short", 5, 1, true, kNone, "short"},
    {"ColourTagsTakeNoRoom", "<color=red>abcde</color>", 5, -1, true, kNone, "<color=red>abcde</color>"},
    {"ClosingTagsTakeNoRoomBeforeAWrap", "<b>ab</b> <i>cd</i>", 3, -1, true, kNone, "<b>ab</b> \n<i>cd</i>"},
    {"AQuadTakesItsSize", "abcd<quad size=2>", 4.2f, -1, true, kNone, "abcd<quad size=2>"},
    {"AQuadThatOverflowsBreaksBeforeIt", "abcd<quad size=2>", 4.1f, -1, true, kNone, "abcd\n<quad size=2>"},
    {"AQuadTakesItsWordToTheNextLine", "ab cd<quad size=20>", 5, -1, true, kNone, "ab \ncd<quad size=20>"},
    {"ALoneAngleBracketIsText", "a<bc", 3, -1, true, kNone, "a<-\nbc"},
    {"MeasuresCharactersNotBytes", "héllo wörld", 5, -1, true, kNone, "héllo \nwörld"},
    {"EndsEveryLineOfTheIntervalWithAnEllipsis", "hello world foo", 5, -1, true, 1, "he...\nwo...\nfoo"},
    {"ZeroLinesReadsAsOne", "ab cd", 3, 0, false, kNone, "ab "},
};

// Combines the fixture's mesh with a table row, so a row runs against a fresh world.
struct TextFitTest : TextBoundsHelperTest, testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, FitsTheTextIntoTheWidth) {
  const FitCase& c = GetParam();
  // The capture starts before the call, so the counts below cover what the fit logs.
  engine::LogCapture log;
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(mesh, c.text, c.width, c.maxLines, c.ellipsis, c.interval), c.expected);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextFitTest, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(TextBoundsHelperTest, AWidthTooSmallForTwoCharactersWarnsAndStopsBreaking) {
  engine::LogCapture log;
  // Breaking a word needs room for one character and a hyphen, 2 units, so "ab" cannot be split at
  // width 1 and comes back whole.
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(mesh, "ab", 1), "ab");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "TextBoundsHelper.GetTextInBounds(): Width to small. Aborting... Object: Label"));
  log.Clear();
  // The breaks made before the line that cannot be broken stay.
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(mesh, "a bc", 1.5f), "a \nbc");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  log.Clear();
  // A single character fits exactly and needs no break, so the same narrow width gives no warning.
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(mesh, "a", 1), "a");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(TextBoundsHelperTest, MeasuresWithTheCharacterSizeAndTheWorldScale) {
  mesh->characterSize = 0.5f;
  mesh->transform()->SetLocalScale({4.0f, 1.0f, 1.0f});
  // Each character measures 10 x 0.5 x 4 x 0.1 = 2 units.
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(mesh, "ab cd", 6), "ab \ncd");
}

// The four known characters fill the width of 4 exactly. If the euro sign took any room, the text
// would be broken. The logged index counts characters from zero.
TEST_F(TextBoundsHelperTest, ACharacterWithoutAGlyphTakesNoRoomAndIsLogged) {
  engine::LogCapture log;
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(mesh, "ab€cd", 4), "ab€cd");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "TextBoundsHelper.GetTextInBounds(): The font \"Unit\" has no glyph for the character '€'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "TextBoundsHelper.GetTextInBounds(): The character without a glyph is at index 2"));
}

TEST_F(TextBoundsHelperTest, UndoingTheFitGivesBackTheText) {
  for (const char* text : {"hello world foo", "abcdefghij", "one two three four"}) {
    const std::string fitted = TextBoundsHelper::GetTextInBounds(mesh, text, 4);
    // Makes sure the fit really changed the text; otherwise the undo would pass without doing
    // anything.
    EXPECT_NE(fitted, text);
    EXPECT_EQ(TextBoundsHelper::UndoMultilineTransform(fitted), text);
  }
  EXPECT_EQ(TextBoundsHelper::UndoMultilineTransform(""), "");
  // This break follows neither a space nor a hyphen, so it is taken as the text's own and kept.
  EXPECT_EQ(TextBoundsHelper::UndoMultilineTransform("keep\nthis"), "keep\nthis");
}

TEST_F(TextBoundsHelperTest, ATextMeshIsRequired) {
  engine::LogCapture log;
  // Without a mesh there is nothing to measure with, so the text comes back unchanged along with
  // one error.
  EXPECT_EQ(TextBoundsHelper::GetTextInBounds(nullptr, "hello world", 2), "hello world");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Tag parsing needs no mesh or font, so this test runs without the fixture.
TEST(TextTagTest, TagsRunFromTheirOpeningBracketToTheFirstClosingOne) {
  TextBoundsHelper::Tag tag;
  ASSERT_TRUE(TextBoundsHelper::EvaluateTag(U"x<color=red>y", 1, &tag));
  EXPECT_EQ(tag.length, 11u);
  EXPECT_FALSE(tag.closing);
  EXPECT_EQ(tag.width, 0.0f);
  EXPECT_EQ(tag.text, U"<color=red>");
  ASSERT_TRUE(TextBoundsHelper::EvaluateTag(U"</color>", 0, &tag));
  EXPECT_TRUE(tag.closing);
  EXPECT_EQ(tag.length, 8u);
  // The size is found between other attributes and returned as written, before any scaling. The
  // size tag further down is not a quad and has no width of its own.
  ASSERT_TRUE(TextBoundsHelper::EvaluateTag(U"<quad material=1 size=2.5 x=0>", 0, &tag));
  EXPECT_EQ(tag.width, 2.5f);
  ASSERT_TRUE(TextBoundsHelper::EvaluateTag(U"<size=30>", 0, &tag));
  EXPECT_EQ(tag.width, 0.0f);
  EXPECT_FALSE(TextBoundsHelper::EvaluateTag(U"<b", 0, &tag));
  // A second opening bracket before the closing one means that the first starts no tag; the tag
  // begins at index 1.
  EXPECT_FALSE(TextBoundsHelper::EvaluateTag(U"<<b>", 0, &tag));
  EXPECT_TRUE(TextBoundsHelper::EvaluateTag(U"<<b>", 1, &tag));
  // The result is the distance from the opening bracket to the closing one, 3 - 1 = 2, not an
  // index into the text. Zero means that no tag starts there.
  EXPECT_EQ(TextBoundsHelper::SkipToEndOfTag("x<b>y", 1), 2u);
  EXPECT_EQ(TextBoundsHelper::SkipToEndOfTag("x<b", 1), 0u);
  EXPECT_EQ(TextBoundsHelper::SkipToEndOfTag("xb>", 1), 0u);
}

TEST_F(TextBoundsHelperTest, TheMeshWidthIsMeasuredUnrotatedAndTheRotationKept) {
  // The label has no renderer yet, and without one the width reads as zero.
  EXPECT_EQ(TextBoundsHelper::GetTextMeshWidth(mesh), 0.0f);
  mesh->gameObject()->AddComponent<engine::MeshRenderer>();
  mesh->text = "abcd";
  const engine::Quaternion turned = engine::EulerToQuaternion({0.0f, 0.0f, 90.0f});
  mesh->transform()->SetLocalRotation(turned);
  // Measured while turned by 90 degrees, the x extent would be the text's height. The expected 4
  // is the four characters along the unrotated line.
  EXPECT_NEAR(TextBoundsHelper::GetTextMeshWidth(mesh), 4.0f, 1e-4f);
  const engine::Quaternion after = mesh->transform()->localRotation();
  EXPECT_NEAR(after.z, turned.z, 1e-6f);
  EXPECT_NEAR(after.w, turned.w, 1e-6f);
  EXPECT_EQ(TextBoundsHelper::GetTextMeshWidth(nullptr), 0.0f);
}

}  // namespace
