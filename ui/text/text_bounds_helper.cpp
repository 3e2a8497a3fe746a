#include "ui/text/text_bounds_helper.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_mesh.h"

namespace game {
namespace {

constexpr float kOverflowTolerance = 1.0001f;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

template <typename CharT>
std::size_t FindAscii(std::basic_string_view<CharT> haystack, std::string_view needle) {
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < needle.size() && match; ++k) {
      match = haystack[i + k] == static_cast<CharT>(static_cast<unsigned char>(needle[k]));
    }
    if (match) return i;
  }
  return kNone;
}

// The digits and points after "size=", read the same in every locale; 0 when there are none.
template <typename CharT>
float SizeValue(std::basic_string_view<CharT> tag) {
  constexpr std::string_view kSize = "size=";
  const std::size_t at = FindAscii(tag, kSize);
  if (at == kNone) return 0.0f;
  char digits[32];
  std::size_t n = 0;
  for (std::size_t k = at + kSize.size(); k < tag.size() && n < sizeof digits; ++k) {
    const CharT c = tag[k];
    if (!((c >= '0' && c <= '9') || c == '.')) break;
    digits[n++] = static_cast<char>(c);
  }
  float value = 0.0f;
  std::from_chars(digits, digits + n, value);  // leaves 0 when nothing reads as a number
  return value;
}

struct TagScan {
  std::size_t length = 0;  // 0: no tag starts here
  bool closing = false;
  float width = 0.0f;
};

// A tag runs from its '<' to the first '>'. A closing tag is skipped whole, to its '>', so that no
// part of it is measured as text; a '<' followed by another '<' before any '>' is plain text.
template <typename CharT>
TagScan ScanTag(std::basic_string_view<CharT> text, std::size_t at) {
  TagScan scan;
  if (at >= text.size() || text[at] != '<') return scan;
  std::size_t end = kNone;
  for (std::size_t k = at + 1; k < text.size() && end == kNone; ++k) {
    if (text[k] == '<') return scan;
    if (text[k] == '>') end = k;
  }
  if (end == kNone) return scan;
  scan.length = end - at + 1;
  scan.closing = text[at + 1] == '/';
  const auto body = text.substr(at, scan.length);
  if (FindAscii(body, "quad") != kNone) scan.width = SizeValue(body);
  return scan;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

// One measured piece of the current line: a character, or a whole tag.
struct Unit {
  std::size_t start = 0;
  std::size_t length = 1;
  float width = 0.0f;
  bool space = false;
  bool tag = false;
};

// One fitting pass over one text. The text is edited in place as breaks go in, and walked to its
// end as it grows.
class Fitter {
 public:
  Fitter(const engine::TextMesh& mesh, float maxWidth, int maxLines, bool addEllipses, int interval)
      : mesh_(mesh),
        font_(mesh.ResolvedFont()),
        unitScale_(mesh.characterSize * mesh.transform()->lossyScale().x * engine::TextLayout::kUnitsPerFontUnit),
        limit_(maxWidth * kOverflowTolerance),
        maxLines_(maxLines == 0 ? 1 : maxLines),
        addEllipses_(addEllipses),
        interval_(interval) {}

  std::string Fit(std::string_view input) {
    const std::vector<char32_t> decoded = engine::DecodeUtf8(input);
    text_.assign(decoded.begin(), decoded.end());
    units_.reserve(64);
    std::size_t i = 0;
    while (i < text_.size()) {
      const char32_t c = text_[i];
      if (c == U'\n') {
        // Only a character after the break begins a new line.
        if (i + 1 < text_.size()) {
          if (!MayBeginLine()) return Cut(i);
          i += static_cast<std::size_t>(EndLine(i, U""));
          StartLine(i + 1);
        }
        ++i;
        continue;
      }
      if (c == U'<') {
        const TagScan scan = ScanTag(std::u32string_view(text_), i);
        if (scan.length > 0) {
          const float width = scan.width * unitScale_;
          if (width > 0.0f && !units_.empty() && lineWidth_ + width > limit_) {
            const bool afterSpace = lastSpace_ != kNone && widthAfterSpace_ + width <= limit_;
            const std::size_t at = afterSpace ? lastSpace_ + 1 : i;
            if (!MayBeginLine()) return Cut(at);
            i += static_cast<std::size_t>(Wrap(at, U"\n"));
          }
          Add({i, scan.length, width, false, true});
          i += scan.length;
          continue;
        }
      }
      Add({i, 1, Width(c, i), c == U' ', false});
      if (lineWidth_ <= limit_) {
        ++i;
        continue;
      }
      if (lastSpace_ != kNone) {
        const std::size_t at = lastSpace_ + 1;
        if (!MayBeginLine()) return Cut(at);
        i += static_cast<std::size_t>(Wrap(at, U"\n"));
        ++i;
        continue;
      }
      if (!MayBeginLine()) return Cut(i);
      const std::size_t at = HyphenationPoint();
      if (at == kNone) {
        engine::Log::Warning("TextBoundsHelper.GetTextInBounds(): Width to small. Aborting... Object: {}",
                             mesh_.gameObject()->name());
        return EncodeUtf8(text_);
      }
      // The first character taken off begins the new line and is measured again.
      i = at + static_cast<std::size_t>(EndLine(at, U"-\n"));
      StartLine(i);
    }
    return EncodeUtf8(text_);
  }

 private:
  [[nodiscard]] bool MayBeginLine() const { return maxLines_ < 0 || line_ < maxLines_; }
  [[nodiscard]] bool Fits(float width) const { return width <= limit_; }

  float Width(char32_t c, std::size_t index) {
    if (const engine::Glyph* glyph = font_.TryGetGlyph(c)) return glyph->advance * unitScale_;
    std::string character;
    AppendUtf8(character, c);
    engine::Log::Error("TextBoundsHelper.GetTextInBounds(): The font \"{}\" has no glyph for the character '{}'",
                       font_.Name(), character);
    engine::Log::Warning("TextBoundsHelper.GetTextInBounds(): The character without a glyph is at index {}", index);
    return 0.0f;
  }

  void Add(const Unit& unit) {
    units_.push_back(unit);
    lineWidth_ += unit.width;
    if (unit.space) {
      lastSpace_ = unit.start;
      widthAfterSpace_ = 0.0f;
    } else {
      widthAfterSpace_ += unit.width;
    }
  }

  void StartLine(std::size_t start) {
    lineStart_ = start;
    units_.clear();
    lineWidth_ = 0.0f;
    lastSpace_ = kNone;
    widthAfterSpace_ = 0.0f;
  }

  // Where "-\n" goes: characters come off the end of the line until the rest and a hyphen fit, and
  // at least two characters must stay. kNone when the line cannot be hyphenated.
  [[nodiscard]] std::size_t HyphenationPoint() {
    const float hyphen = Width(U'-', kNone);
    float width = lineWidth_;
    int visible = 0;
    for (const Unit& unit : units_) visible += unit.tag ? 0 : 1;
    for (std::size_t j = units_.size(); j-- > 0;) {
      width -= units_[j].width;
      if (!units_[j].tag) --visible;
      if (visible < 2) return kNone;
      if (Fits(width + hyphen)) return units_[j].start;
    }
    return kNone;
  }

  // Where the current line's content ends once characters have come off its end, never stopping
  // at a space, until it and "..." fit; only the units before `contentEnd` count.
  [[nodiscard]] std::size_t TrimmedForEllipsis(std::size_t contentEnd) {
    const float dots = 3.0f * Width(U'.', kNone);
    std::size_t count = 0;
    float width = 0.0f;
    while (count < units_.size() && units_[count].start < contentEnd) width += units_[count++].width;
    while (count > 0) {
      const Unit& last = units_[count - 1];
      if (!last.space && Fits(width + dots)) break;
      width -= last.width;
      --count;
    }
    return count > 0 ? units_[count - 1].start + units_[count - 1].length : lineStart_;
  }

  // Ends the current line at `contentEnd` by inserting `marker` there. A line due an ellipsis of its
  // own is trimmed to fit "..." first, which replaces the hyphen. Answers how far the text from
  // `contentEnd` on moved.
  std::ptrdiff_t EndLine(std::size_t contentEnd, std::u32string_view marker) {
    std::size_t end = contentEnd;
    std::u32string_view insert = marker;
    std::u32string withEllipsis;
    if (interval_ > 0 && line_ % interval_ == 0) {
      end = TrimmedForEllipsis(contentEnd);
      withEllipsis = U"...";
      if (!marker.empty() && marker.front() == U'-') marker.remove_prefix(1);
      withEllipsis += marker;
      insert = withEllipsis;
    }
    text_.replace(end, contentEnd - end, insert);
    ++line_;
    return static_cast<std::ptrdiff_t>(insert.size()) - static_cast<std::ptrdiff_t>(contentEnd - end);
  }

  // Breaks the line before `at`; what follows it on the line moves to the new line and keeps its
  // measured width. Answers how far the text from `at` on moved.
  std::ptrdiff_t Wrap(std::size_t at, std::u32string_view marker) {
    const std::ptrdiff_t shift = EndLine(at, marker);
    std::size_t first = 0;
    while (first < units_.size() && units_[first].start < at) ++first;
    units_.erase(units_.begin(), units_.begin() + static_cast<std::ptrdiff_t>(first));
    lineStart_ = at + static_cast<std::size_t>(shift);
    lineWidth_ = 0.0f;
    for (Unit& unit : units_) {
      unit.start += static_cast<std::size_t>(shift);
      lineWidth_ += unit.width;
    }
    lastSpace_ = kNone;
    widthAfterSpace_ = lineWidth_;
    return shift;
  }

  // The text ends where line maxLines + 1 would begin, with "..." when asked.
  std::string Cut(std::size_t at) {
    if (addEllipses_) {
      text_.resize(TrimmedForEllipsis(at));
      text_ += U"...";
    } else {
      text_.resize(at);
    }
    return EncodeUtf8(text_);
  }

  const engine::TextMesh& mesh_;
  const engine::Font& font_;
  float unitScale_;
  float limit_;
  int maxLines_;
  bool addEllipses_;
  int interval_;

  std::u32string text_;
  std::vector<Unit> units_;  // the current line's
  int line_ = 1;
  std::size_t lineStart_ = 0;
  float lineWidth_ = 0.0f;
  std::size_t lastSpace_ = kNone;  // on the current line
  float widthAfterSpace_ = 0.0f;
};

}  // namespace

std::string TextBoundsHelper::GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text,
                                              float maxWidth) {
  return GetTextInBounds(textMesh, text, maxWidth, -1, true, kNoEllipsisInterval);
}

std::string TextBoundsHelper::GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text, float maxWidth,
                                              int maxLines) {
  return GetTextInBounds(textMesh, text, maxWidth, maxLines, true, kNoEllipsisInterval);
}

std::string TextBoundsHelper::GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text, float maxWidth,
                                              int maxLines, bool addElipses) {
  return GetTextInBounds(textMesh, text, maxWidth, maxLines, addElipses, kNoEllipsisInterval);
}

std::string TextBoundsHelper::GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text, float maxWidth,
                                              int maxLines, bool addElipses, int endLineWithElipsesInterval) {
  if (!textMesh) {
    engine::Log::Error("TextBoundsHelper.GetTextInBounds(): There is no text mesh to measure with, the text is left as it was");
    return std::string(text);
  }
  return Fitter(*textMesh, maxWidth, maxLines, addElipses, endLineWithElipsesInterval).Fit(text);
}

float TextBoundsHelper::GetTextMeshWidth(engine::TextMesh* textMesh) {
  if (!textMesh) return 0.0f;
  const engine::Renderer* renderer = textMesh->gameObject()->GetComponent<engine::Renderer>();
  if (!renderer) return 0.0f;
  engine::Transform* transform = renderer->transform();
  const engine::Quaternion rotation = transform->localRotation();
  transform->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  const float width = renderer->bounds().size().x;
  transform->SetLocalRotation(rotation);
  return width;
}

std::string TextBoundsHelper::UndoMultilineTransform(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool breakFollows = i + 1 < text.size() && text[i + 1] == '\n';
    if (breakFollows && text[i] == '-') {
      ++i;
    } else if (breakFollows && text[i] == ' ') {
      out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool TextBoundsHelper::EvaluateTag(std::u32string_view text, std::size_t charIndex, Tag* tag) {
  const TagScan scan = ScanTag(text, charIndex);
  if (scan.length == 0) return false;
  if (tag) {
    tag->length = scan.length;
    tag->width = scan.width;
    tag->closing = scan.closing;
    tag->text = text.substr(charIndex, scan.length);
  }
  return true;
}

std::size_t TextBoundsHelper::SkipToEndOfTag(std::string_view text, std::size_t charIndex) {
  const TagScan scan = ScanTag(text, charIndex);
  return scan.length > 0 ? scan.length - 1 : 0;
}

}  // namespace game
