#pragma once

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Font;

// Which point of the text block sits at the layout's origin. The numbers are the ones scene files use.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// How a line shorter than the block's widest sits inside the block.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

struct TextLayoutSettings {
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;  // distance between baselines, in line heights
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  bool richText = true;
  glm::vec4 colour{1.0f};  // r, g, b, a of text outside colour tags
};

// One drawn character. Positions are local units, Y up, relative to the anchor point.
struct GlyphQuad {
  char32_t character = 0;
  int line = 0;
  glm::vec2 min{0.0f};  // bottom-left corner
  glm::vec2 max{0.0f};  // top-right corner
  glm::vec4 uv{0.0f};   // as the font's glyph gives it
  glm::vec4 colour{1.0f};
  bool bold = false;
  bool italic = false;
};

// Lays out UTF-8 text with a font.
//
// Units: a font unit measures characterSize x kUnitsPerFontUnit local units, so with character size 1
// a font of size N draws glyphs N / 10 units high. Lines break at '\n' only; baselines are
// lineHeight x lineSpacing apart, and the block is one line height tall plus that step for each further
// line. A line's width is the sum of its characters' advances. The bounds are that block: the widest
// line by the block's height, placed by the anchor.
//
// With rich text on, the tags <b>, </b>, <i>, </i>, <color=NAME or #RRGGBB[AA]>, </color>,
// <size=N> (N in font units), <size=+N> and <size=-N> (N more or fewer than the size in effect; a
// step down to 0 or below keeps the size in effect) and </size> take no room and style what follows;
// a size scales glyphs and advances, not the line height. Anything else in angle brackets is drawn as
// text.
//
// A character the font lacks takes no room and draws nothing; MissingCharacters() lists it.
class TextLayout {
 public:
  static constexpr float kUnitsPerFontUnit = 0.1f;

  TextLayout() = default;
  TextLayout(std::string_view text, const Font& font, const TextLayoutSettings& settings = {});

  // Lays the text out again in place, reusing this layout's storage (a text that changes every
  // frame allocates nothing once the buffers are warm).
  void Layout(std::string_view text, const Font& font, const TextLayoutSettings& settings = {});

  // Only characters with a visible box (not spaces) have a quad.
  [[nodiscard]] const std::vector<GlyphQuad>& Quads() const { return quads_; }
  [[nodiscard]] const std::vector<float>& LineWidths() const { return lineWidths_; }
  [[nodiscard]] glm::vec2 BoundsCentre() const { return boundsCentre_; }
  [[nodiscard]] glm::vec2 BoundsSize() const { return boundsSize_; }
  // Each missing code point once, in the order first met.
  [[nodiscard]] const std::vector<char32_t>& MissingCharacters() const { return missing_; }

 private:
  std::vector<GlyphQuad> quads_;
  std::vector<float> lineWidths_;
  glm::vec2 boundsCentre_{0.0f};
  glm::vec2 boundsSize_{0.0f};
  std::vector<char32_t> missing_;
  std::vector<char32_t> chars_;  // the decoded text, kept for its storage
};

}  // namespace engine
