#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// One character's metrics, in font units (pixels at the font's size), Y up.
struct Glyph {
  float advance = 0.0f;    // how far the pen moves on to the next character
  glm::vec2 offset{0.0f};  // from the pen on the baseline to the quad's bottom-left corner
  float width = 0.0f;
  float height = 0.0f;
  glm::vec4 uv{0.0f};  // bottom-left u, v, then width and height in the atlas
};

// A bitmap font: line metrics and a glyph table by Unicode code point. No kerning.
//
// Content format (JSON):
//   {"name": "Mono", "size": 32, "lineHeight": 36, "ascent": 28,
//    "glyphs": [{"c": "A", "advance": 19, "x": 1, "y": 0, "w": 17, "h": 23, "uv": [0, 0.5, 0.1, 0.1]},
//               {"c": 8364, ...}]}
// "c" is a one-character string or a code point number; "advance" is required; "x", "y", "w", "h"
// and "uv" default to 0. "ascent" is the distance from the top of a line down to its baseline.
//
// A font is an engine asset (text meshes hold it by Ref once the world adopts it). Copies carry the
// metrics and glyphs under a new identity, unregistered until adopted.
class Font : public Object {
 public:
  Font();
  Font(std::string name, float size, float lineHeight, float ascent);
  Font(const Font& other);
  Font& operator=(const Font& other);

  // Reads the content format above. Bad glyph entries and bad line metrics are logged and skipped
  // or defaulted; content that is not a JSON object is logged and answers the fallback font.
  [[nodiscard]] static Font FromJson(std::string_view content);
  // Monospace ASCII 32-126 at size 10: advance 6 (0.6 em), line height 10, ascent 8; every glyph but
  // the space fills its 6 x 10 cell, from 2 below the baseline. Used where no font is given.
  [[nodiscard]] static const Font& Fallback();

  // Adds or replaces a glyph.
  void SetGlyph(char32_t codePoint, const Glyph& glyph);

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::string& GetName() const override { return name_; }
  [[nodiscard]] float Size() const { return size_; }
  [[nodiscard]] float LineHeight() const { return lineHeight_; }
  [[nodiscard]] float Ascent() const { return ascent_; }
  [[nodiscard]] std::size_t GlyphCount() const { return glyphs_.size(); }
  [[nodiscard]] bool HasCharacter(char32_t codePoint) const { return TryGetGlyph(codePoint) != nullptr; }
  // Null when the font has no glyph for the code point.
  [[nodiscard]] const Glyph* TryGetGlyph(char32_t codePoint) const;
  // Changes whenever the glyphs change, and differs between fonts: layouts cached against a font
  // compare it to know they are current.
  [[nodiscard]] std::uint64_t Revision() const { return revision_; }

 private:
  std::string name_;
  float size_ = 10.0f;
  float lineHeight_ = 10.0f;
  float ascent_ = 8.0f;
  std::vector<std::pair<char32_t, Glyph>> glyphs_;  // sorted by code point
  std::uint64_t revision_ = 0;
};

// The code points of UTF-8 text; a malformed byte sequence reads as U+FFFD and decoding goes on after
// its first byte.
[[nodiscard]] std::vector<char32_t> DecodeUtf8(std::string_view text);
// The same into `out`, replacing what it held (its storage is kept, so a warm buffer allocates
// nothing).
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
