/*
 * Turns UTF-8 text into positioned, coloured glyph quads in two passes. The first walks the
 * decoded characters, lets rich-text tags change a running Style, and places glyphs along a pen
 * that restarts at 0 on every line. The second can start only when all line widths are known,
 * because the anchor and the alignment depend on the widest line and the height of the block; it
 * shifts the finished quads into place. Tags that do not parse fall through to the glyph path and
 * appear as ordinary text.
 */
#include "engine/render/text_layout.h"

#include "engine/render/font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace {

struct NamedColour {
  std::string_view name;
  std::uint32_t rgba;
};

constexpr NamedColour kNamedColours[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

// Red sits in the top byte and alpha in the lowest: 0xffa500ff becomes 1, 165/255 (about 0.647), 0
// and 1.
glm::vec4 FromRgba(std::uint32_t rgba) {
  const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

std::optional<glm::vec4> ParseColour(std::string_view text) {
  if (text.starts_with('#')) {
    const std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // the end pointer is what rejects "12345g".
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    // Six digits carry no alpha, so they move up one byte and get a full one: ff8000 becomes
    // 0xff8000ff.
    return FromRgba(digits.size() == 6 ? (value << 8) | 0xFFu : value);
  }
  for (const NamedColour& named : kNamedColours) {
    if (named.name == text) return FromRgba(named.rgba);
  }
  return std::nullopt;
}

// The whole text has to be the number, so "5px" fails. from_chars takes no leading plus sign,
// which also turns down "size=++3".
std::optional<float> ParsePositive(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
  return value;
}

// What the open rich-text tags make of the characters that follow.
struct Style {
  glm::vec4 baseColour{1.0f};
  std::vector<glm::vec4> colours;
  std::vector<float> sizes;  // scale over the font's size
  // Depths rather than flags, so that in <b><b>x</b>y</b> the y is still bold.
  int bold = 0;
  int italic = 0;

  [[nodiscard]] glm::vec4 Colour() const { return colours.empty() ? baseColour : colours.back(); }
  [[nodiscard]] float Scale() const { return sizes.empty() ? 1.0f : sizes.back(); }

  // False when the text is no tag this layout knows; it is then drawn as it stands. A closing tag
  // with nothing open is still a tag and changes nothing.
  bool Apply(std::string_view tag, float fontSize) {
    if (tag == "b" || tag == "i") {
      ++(tag == "b" ? bold : italic);
    } else if (tag == "/b" || tag == "/i") {
      int& depth = tag == "/b" ? bold : italic;
      // Stopping at 0 keeps a stray closing tag from cancelling a later opening one.
      depth = std::max(0, depth - 1);
    } else if (tag == "/color") {
      if (!colours.empty()) colours.pop_back();
    } else if (tag == "/size") {
      if (!sizes.empty()) sizes.pop_back();
    } else if (tag.starts_with("color=")) {
      const std::optional<glm::vec4> colour = ParseColour(tag.substr(6));
      // Failing before the push leaves the stack as it was, since the tag is going to be drawn as
      // text.
      if (!colour) return false;
      colours.push_back(*colour);
    } else if (tag.starts_with("size=+") || tag.starts_with("size=-")) {
      // Relative to the size in effect. A step that would leave no size at all keeps the one in
      // effect, so the closing tag still pairs with it.
      const std::optional<float> step = ParsePositive(tag.substr(6));
      if (!step) return false;
      // For a font of size 20 at scale 1.5 the current size is 30; "size=+5" makes it 35 and
      // pushes 1.75. This branch has to come before the plain "size=" one, whose prefix matches
      // these tags too.
      const float current = Scale() * fontSize;
      const float size = tag[5] == '+' ? current + *step : current - *step;
      sizes.push_back(fontSize > 0.0f && size > 0.0f && std::isfinite(size) ? size / fontSize : Scale());
    } else if (tag.starts_with("size=")) {
      const std::optional<float> size = ParsePositive(tag.substr(5));
      if (!size) return false;
      // Measured against the font's size and not the enclosing tag's, so nested absolute sizes
      // replace one another instead of multiplying.
      sizes.push_back(fontSize > 0.0f ? *size / fontSize : 1.0f);
    } else {
      return false;
    }
    return true;
  }
};

// The index of the '>' closing a tag that opens at `open`, if the tag is plain ASCII on one line.
std::optional<std::size_t> TagEnd(const std::vector<char32_t>& chars, std::size_t open, std::string& body) {
  body.clear();
  for (std::size_t i = open + 1; i < chars.size(); ++i) {
    if (chars[i] == U'>') return i;
    if (chars[i] == U'\n' || chars[i] >= 0x80) return std::nullopt;
    // The test above has limited the value to below 0x80, so the cast loses nothing.
    body.push_back(static_cast<char>(chars[i]));
  }
  return std::nullopt;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const Font& font, const TextLayoutSettings& settings) {
  Layout(text, font, settings);
}

void TextLayout::Layout(std::string_view text, const Font& font, const TextLayoutSettings& settings) {
  quads_.clear();
  lineWidths_.clear();
  missing_.clear();
  boundsCentre_ = glm::vec2(0.0f);
  boundsSize_ = glm::vec2(0.0f);
  DecodeUtf8(text, chars_);
  const std::vector<char32_t>& chars = chars_;
  // Empty text has no lines at all and zero bounds, whereas a lone '\n' gives two lines of width 0
  // and a block with height.
  if (chars.empty()) return;
  const float unit = settings.characterSize * kUnitsPerFontUnit;
  // Declared outside the loop, so an open tag stays in effect across line breaks.
  Style style;
  style.baseColour = settings.colour;
  std::string tag;

  // First pass: each line from its own left end with its baseline at 0.
  float pen = 0.0f;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'\n') {
      lineWidths_.push_back(pen);
      pen = 0.0f;
      continue;
    }
    if (c == U'<' && settings.richText) {
      const std::optional<std::size_t> end = TagEnd(chars, i, tag);
      if (end && style.Apply(tag, font.Size())) {
        // The loop's own increment then steps past the '>'. When the tag is refused, i stays put
        // and the '<' goes on to the glyph lookup.
        i = *end;
        continue;
      }
    }
    const Glyph* glyph = font.TryGetGlyph(c);
    if (glyph == nullptr) {
      if (std::find(missing_.begin(), missing_.end(), c) == missing_.end()) missing_.push_back(c);
      continue;
    }
    const float scale = unit * style.Scale();
    // A glyph without a box, such as a space, gets no quad but still moves the pen below.
    if (glyph->width > 0.0f && glyph->height > 0.0f) {
      GlyphQuad quad;
      quad.character = c;
      quad.line = static_cast<int>(lineWidths_.size());
      quad.min = glm::vec2(pen, 0.0f) + glyph->offset * scale;
      quad.max = quad.min + glm::vec2(glyph->width, glyph->height) * scale;
      quad.uv = glyph->uv;
      quad.colour = style.Colour();
      quad.bold = style.bold > 0;
      quad.italic = style.italic > 0;
      quads_.push_back(quad);
    }
    pen += glyph->advance * scale;
  }
  // The last line has no '\n' to close it. This push also means the list is not empty when
  // max_element's result is dereferenced.
  lineWidths_.push_back(pen);

  // Second pass: place the block by the anchor and each line in it by the alignment.
  const float width = *std::max_element(lineWidths_.begin(), lineWidths_.end());
  const float lineHeight = font.LineHeight() * unit;
  const float lineStep = lineHeight * settings.lineSpacing;
  // Three lines with a line height of 2 and a spacing of 1.5 give 2 + 3 * 2 = 8.
  const float height = lineHeight + lineStep * static_cast<float>(lineWidths_.size() - 1);
  const int anchor = static_cast<int>(settings.anchor);
  // The anchor values form a grid of three columns and three rows. MiddleRight is 5: column 2 puts
  // the left edge at -width, and row 1 puts the top at half the height.
  const float left = -width * 0.5f * static_cast<float>(anchor % 3);
  const float top = height * 0.5f * static_cast<float>(anchor / 3);
  // The share of a line's slack that goes to its left: 0, 0.5 or 1. Centred, a line of width 6 in
  // a block of 10 moves right by 2.
  const float alignment = 0.5f * static_cast<float>(settings.alignment);
  for (GlyphQuad& quad : quads_) {
    const auto line = static_cast<std::size_t>(quad.line);
    // The first baseline lies one ascent below the top of the block, and later ones a line step
    // lower each. The ascent is not scaled by size tags, so enlarged glyphs can reach beyond the
    // bounds.
    const glm::vec2 shift{left + (width - lineWidths_[line]) * alignment,
                          top - font.Ascent() * unit - lineStep * static_cast<float>(line)};
    quad.min += shift;
    quad.max += shift;
  }
  boundsCentre_ = {left + width * 0.5f, top - height * 0.5f};
  boundsSize_ = {width, height};
}

}  // namespace engine
