/*
 * Tests how a font is read from JSON and how UTF-8 text is decoded. Bad input is expected to be
 * survivable: a faulty glyph is skipped, a faulty line metric is replaced, and unreadable content
 * yields the fallback font, with a log line in each case. The expected messages are compared as
 * full text, so rewording one in the parser means changing it here too. The table-driven tests
 * pair each input with its expected result and use the row's name as the test's name.
 */
#include "engine/render/font.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Font;
using engine::LogLevel;

// Puts one good glyph, A with advance 5, at index 0 and the given entry at index 1. That is why
// the expected messages speak of glyph 1, and why A must survive in each case.
std::string FontWith(const std::string& extraGlyph) {
  return R"({"name": "T", "size": 10, "lineHeight": 12, "ascent": 9, "glyphs": [{"c": "A", "advance": 5}, )" +
         extraGlyph + "]}";
}

TEST(FontTest, ReadsLineMetricsAndGlyphsByStringOrCodePoint) {
  const Font font = Font::FromJson(R"({"name": "Body", "size": 32, "lineHeight": 36, "ascent": 28, "glyphs": [
      {"c": "A", "advance": 19, "x": 1, "y": -2, "w": 17, "h": 23, "uv": [0.5, 0.25, 0.125, 0.0625]},
      {"c": 8364, "advance": 18},
      {"c": "é", "advance": 16, "w": 14, "h": 26}]})");
  EXPECT_EQ(font.Name(), "Body");
  EXPECT_EQ(font.Size(), 32.0f);
  EXPECT_EQ(font.LineHeight(), 36.0f);
  EXPECT_EQ(font.Ascent(), 28.0f);
  ASSERT_EQ(font.GlyphCount(), 3u);

  const engine::Glyph* a = font.TryGetGlyph(U'A');
  // An assert, not an expect, because the lines below dereference the pointer.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->advance, 19.0f);
  EXPECT_EQ(a->offset, glm::vec2(1.0f, -2.0f));
  EXPECT_EQ(a->width, 17.0f);
  EXPECT_EQ(a->height, 23.0f);
  EXPECT_EQ(a->uv, glm::vec4(0.5f, 0.25f, 0.125f, 0.0625f));
  // This glyph was given as the number 8364, which is U+20AC, while the other two were given as
  // strings.
  EXPECT_TRUE(font.HasCharacter(U'€'));
  EXPECT_EQ(font.TryGetGlyph(U'é')->height, 26.0f);
  EXPECT_FALSE(font.HasCharacter(U'B'));
}

// A glyph entry as JSON text, with the complete warning it must cause.
struct BadGlyphCase {
  const char* name;
  const char* entry;
  const char* line;
};

std::ostream& operator<<(std::ostream& out, const BadGlyphCase& c) { return out << c.name; }

// Apart from Repeat, the entries are faulty in themselves. 55296 is 0xD800, the first surrogate,
// which is no character of its own. Repeat is well formed, but A is already taken, so its advance
// of 99 must not replace the 5.
constexpr BadGlyphCase kBadGlyphCases[] = {
    {"NotAnObject", "5", "Font.FromJson(): glyph 1 of font \"T\" is not an object, skipped"},
    {"NoCharacter", R"({"advance": 5})",
     "Font.FromJson(): glyph 1 of font \"T\" has no \"c\" naming one character, skipped"},
    {"TwoCharacters", R"({"c": "BC", "advance": 5})",
     "Font.FromJson(): glyph 1 of font \"T\" has no \"c\" naming one character, skipped"},
    {"SurrogateCodePoint", R"({"c": 55296, "advance": 5})",
     "Font.FromJson(): glyph 1 of font \"T\" has no \"c\" naming one character, skipped"},
    {"NegativeCodePoint", R"({"c": -66, "advance": 5})",
     "Font.FromJson(): glyph 1 of font \"T\" has no \"c\" naming one character, skipped"},
    {"NoAdvance", R"({"c": "B", "w": 3})",
     "Font.FromJson(): glyph 1 of font \"T\" has no numeric \"advance\", skipped"},
    {"TextWidth", R"({"c": "B", "advance": 5, "w": "3"})",
     "Font.FromJson(): glyph 1 of font \"T\" has a non-numeric \"x\", \"y\", \"w\" or \"h\", skipped"},
    {"NegativeHeight", R"({"c": "B", "advance": 5, "h": -1})",
     "Font.FromJson(): glyph 1 of font \"T\" has a negative \"w\" or \"h\", skipped"},
    {"ShortUv", R"({"c": "B", "advance": 5, "uv": [0, 0, 1]})",
     "Font.FromJson(): glyph 1 of font \"T\" has a \"uv\" that is not four numbers, skipped"},
    {"Repeat", R"({"c": "A", "advance": 99})", "Font.FromJson(): glyph 1 of font \"T\" repeats U+0041, kept the first"},
};

class FontBadGlyphTest : public testing::TestWithParam<BadGlyphCase> {};

TEST_P(FontBadGlyphTest, IsLoggedAndSkippedKeepingTheGoodOnes) {
  engine::LogCapture log;
  const Font font = Font::FromJson(FontWith(GetParam().entry));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().line)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  // Exactly one line: a rejected entry must not set off further warnings, and the good glyph must
  // cause none.
  EXPECT_EQ(log.Lines().size(), 1u);
  ASSERT_EQ(font.GlyphCount(), 1u);
  EXPECT_EQ(font.TryGetGlyph(U'A')->advance, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Entries, FontBadGlyphTest, testing::ValuesIn(kBadGlyphCases),
                         [](const testing::TestParamInfo<BadGlyphCase>& info) { return std::string(info.param.name); });

// One metric is negative and the other absent; both fall back to the font's size, 20. An empty
// glyph list is accepted.
TEST(FontTest, BadLineMetricIsLoggedAndDefaulted) {
  engine::LogCapture log;
  const Font font = Font::FromJson(R"({"name": "T", "size": 20, "lineHeight": -3, "glyphs": []})");
  EXPECT_EQ(font.LineHeight(), 20.0f);
  EXPECT_EQ(font.Ascent(), 20.0f);
  EXPECT_TRUE(log.Contains(
      LogLevel::Warning, "Font.FromJson(): \"lineHeight\" of font \"T\" is missing or not a positive number, used 20"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Font.FromJson(): \"ascent\" of font \"T\" is missing or not a positive number, used 20"));
}

TEST(FontTest, UnreadableContentAnswersTheFallbackFont) {
  engine::LogCapture log;
  // The text breaks off after the colon, so it cannot be parsed at all.
  const Font font = Font::FromJson("{\"name\": ");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Font.FromJson(): the content is not a JSON object, used the fallback font"));
  EXPECT_EQ(font.Name(), Font::Fallback().Name());
  EXPECT_TRUE(font.HasCharacter(U'A'));
}

TEST(FontTest, FallbackCoversPrintableAsciiAtSixTenthsOfAnEm) {
  const Font& font = Font::Fallback();
  // Codes 32 to 126 inclusive: 126 - 32 + 1 = 95. The neighbours 31 and 127 are control
  // characters.
  EXPECT_EQ(font.GlyphCount(), 95u);
  EXPECT_FALSE(font.HasCharacter(31));
  EXPECT_FALSE(font.HasCharacter(127));
  // A space has nothing to draw, yet the loop below still expects it to advance like the others.
  EXPECT_EQ(font.TryGetGlyph(U' ')->width, 0.0f);
  for (char32_t c = 32; c <= 126; ++c) EXPECT_EQ(font.TryGetGlyph(c)->advance, 0.6f * font.Size());
  // The last printable character sits in the bottom row of the atlas, the first in the top.
  EXPECT_FLOAT_EQ(font.TryGetGlyph(U'~')->uv.y, 0.0f);
  // uv.y is the glyph's lower edge and uv.w its height, so their sum is the upper edge, at 1 for
  // the top row.
  EXPECT_FLOAT_EQ(font.TryGetGlyph(U'!')->uv.y + font.TryGetGlyph(U'!')->uv.w, 1.0f);
}

struct Utf8Case {
  const char* name;
  std::string_view text;
  std::u32string_view codePoints;
};

std::ostream& operator<<(std::ostream& out, const Utf8Case& c) { return out << c.name; }

// The good row mixes lengths of one to four bytes; E2 82 AC, for instance, gives 0x2000 + 0x80 +
// 0x2C = U+20AC. In the others, each byte of a bad sequence becomes its own U+FFFD: C0 AF would be
// an overlong U+002F and yields two, ED A0 80 would be the surrogate U+D800 and yields three.
// Decoding then goes on, as the z after the stray byte shows.
constexpr Utf8Case kUtf8Cases[] = {
    {"OneToFourBytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
    {"CutShort", "a\xE2\x82", U"a\uFFFD\uFFFD"},
    {"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
    {"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"StrayContinuation", "\x80z", U"\uFFFDz"},
};

class FontUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(FontUtf8Test, DecodesCodePoints) {
  const std::vector<char32_t> decoded = engine::DecodeUtf8(GetParam().text);
  // The vector is copied into a string so that it can be compared with the expected view.
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), GetParam().codePoints);
}

INSTANTIATE_TEST_SUITE_P(Texts, FontUtf8Test, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
