/*
 * Builds bitmap fonts from JSON or from a generated ASCII set, finds glyphs by binary search and
 * decodes UTF-8 into code points. FromJson checks each entry on its own, sorts the good ones once
 * and fills glyphs_ directly, while SetGlyph inserts one at a time. Both must leave the table
 * sorted and without repeats, since FirstNotBefore relies on that order. Construction, copying and
 * glyph changes each draw a new revision from one shared counter.
 */
#include "engine/render/font.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/resources/content_json.h"
#include "engine/render/register_render_types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Halves of UTF-16 pairs, not characters by themselves; numeric "c" values and decoded UTF-8 both
// refuse them.
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool IsCodePoint(long long c) {
  // Compared while still wide: narrowed first, 0x100000041 would become 0x41 and pass as "A".
  return c >= 0 && c <= static_cast<long long>(kLastCodePoint) && !IsSurrogate(static_cast<char32_t>(c));
}

// An optional number: false only when the key is there and holds no finite number.
bool ReadNumber(const Json& object, const char* key, float& out) {
  const auto it = object.find(key);
  // A missing key leaves out untouched, so the default already in it stands. Callers that require
  // the key test contains() first.
  if (it == object.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  // On failure out may already be overwritten, so callers must not use it.
  return std::isfinite(out);
}

// A line metric that must be there and positive; otherwise logged and defaulted.
float ReadMetric(const Json& root, const char* key, float fallback, const std::string& fontName) {
  float value = fallback;
  if (!root.contains(key) || !ReadNumber(root, key, value) || value <= 0.0f) {
    Log::Warning("Font.FromJson(): \"{}\" of font \"{}\" is missing or not a positive number, used {}", key, fontName,
                 fallback);
    return fallback;
  }
  return value;
}

bool ReadCodePoint(const Json& entry, char32_t& out) {
  const auto it = entry.find("c");
  if (it == entry.end()) return false;
  // Only JSON integers count: 8364 is accepted, 8364.0 is not.
  if (it->is_number_integer()) {
    const auto value = it->get<long long>();
    if (!IsCodePoint(value)) return false;
    out = static_cast<char32_t>(value);
    return true;
  }
  if (!it->is_string()) return false;
  const std::vector<char32_t> decoded = DecodeUtf8(it->get_ref<const std::string&>());
  // Counts code points, not bytes: "€" is three bytes but one code point and passes, while an
  // empty string or a letter followed by a combining accent is refused.
  if (decoded.size() != 1) return false;
  out = decoded.front();
  return true;
}

// Why the entry cannot be used, or null when it reads as a glyph.
const char* ReadGlyph(const Json& entry, char32_t& codePoint, Glyph& glyph) {
  // The first fault found is the one reported. Fields are written as they are read, so after a
  // fault codePoint and glyph may be half filled and the caller has to drop them.
  if (!entry.is_object()) return "is not an object";
  if (!ReadCodePoint(entry, codePoint)) return "has no \"c\" naming one character";
  if (!entry.contains("advance") || !ReadNumber(entry, "advance", glyph.advance)) return "has no numeric \"advance\"";
  if (!ReadNumber(entry, "x", glyph.offset.x) || !ReadNumber(entry, "y", glyph.offset.y) ||
      !ReadNumber(entry, "w", glyph.width) || !ReadNumber(entry, "h", glyph.height)) {
    return "has a non-numeric \"x\", \"y\", \"w\" or \"h\"";
  }
  if (glyph.width < 0.0f || glyph.height < 0.0f) return "has a negative \"w\" or \"h\"";
  if (const auto uv = entry.find("uv"); uv != entry.end()) {
    if (!uv->is_array() || uv->size() != 4) return "has a \"uv\" that is not four numbers";
    for (int i = 0; i < 4; ++i) {
      const Json& part = (*uv)[static_cast<std::size_t>(i)];
      if (!part.is_number() || !std::isfinite(part.get<float>())) return "has a \"uv\" that is not four numbers";
      glyph.uv[i] = part.get<float>();
    }
  }
  return nullptr;
}

// In a glyph table sorted by code point, where the code point is or would go.
template <typename Table>
auto FirstNotBefore(Table& glyphs, char32_t codePoint) {
  // A template so that TryGetGlyph gets a const iterator and SetGlyph one it can write through.
  // The result may be end() or a greater code point, so callers compare before using it.
  return std::lower_bound(glyphs.begin(), glyphs.end(), codePoint,
                          [](const auto& entry, char32_t c) { return entry.first < c; });
}

std::uint64_t NextRevision() {
  // Shared by all fonts, so equal revisions mean the same font with the same glyphs. The first
  // number handed out is 1.
  static std::uint64_t last = 0;
  return ++last;
}

Font BuildFallback() {
  constexpr char32_t kFirst = 32;
  constexpr char32_t kLast = 126;
  constexpr int kColumns = 16;
  constexpr int kRows = 6;
  Font font("Fallback Mono", 10.0f, 10.0f, 8.0f);
  for (char32_t c = kFirst; c <= kLast; ++c) {
    // Laid out on a 16 x 6 atlas grid from the top-left cell.
    const int index = static_cast<int>(c - kFirst);
    const float u = static_cast<float>(index % kColumns) / kColumns;
    // Rows count down from the top while v grows upward, and v names the cell's bottom edge, hence
    // the + 1. "A" (65) has index 33, so column 1 and row 2: u = 1/16 and v = 1 - 3/6 = 0.5.
    const float v = 1.0f - static_cast<float>(index / kColumns + 1) / kRows;
    Glyph glyph{6.0f, {0.0f, -2.0f}, 6.0f, 10.0f, {u, v, 1.0f / kColumns, 1.0f / kRows}};
    // The space moves the pen like the others but has no quad; its atlas cell stays reserved, so
    // the indices of the rest do not shift.
    if (c == U' ') glyph = Glyph{6.0f, {0.0f, 0.0f}, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}};
    font.SetGlyph(c, glyph);
  }
  return font;
}

}  // namespace

Font::Font() : revision_(NextRevision()) {}

Font::Font(std::string name, float size, float lineHeight, float ascent)
    : name_(std::move(name)), size_(size), lineHeight_(lineHeight), ascent_(ascent), revision_(NextRevision()) {}

// The base is built anew, not copied, and the revision is new too: with a shared number, a layout
// cached against one font would pass as current for the other.
Font::Font(const Font& other)
    : Object(),
      name_(other.name_),
      size_(other.size_),
      lineHeight_(other.lineHeight_),
      ascent_(other.ascent_),
      glyphs_(other.glyphs_),
      revision_(NextRevision()) {}

Font& Font::operator=(const Font& other) {
  // Nothing changes on self-assignment, so the revision stays and cached layouts remain valid.
  if (this == &other) return *this;
  name_ = other.name_;
  size_ = other.size_;
  lineHeight_ = other.lineHeight_;
  ascent_ = other.ascent_;
  glyphs_ = other.glyphs_;
  revision_ = NextRevision();
  return *this;
}

Font Font::FromJson(std::string_view content) {
  const auto document = ParseContentJson(content, nullptr);
  if (!document || !document->is_object()) {
    Log::Error("Font.FromJson(): the content is not a JSON object, used the fallback font");
    return Fallback();
  }
  const Json& root = *document;
  std::string name;
  if (const auto it = root.find("name"); it != root.end() && it->is_string()) name = it->get<std::string>();
  // The size is read first because it is the default for the other two: with only "size": 32
  // given, the line height and ascent become 32 as well, each with a warning.
  const float size = ReadMetric(root, "size", Fallback().Size(), name);
  const float lineHeight = ReadMetric(root, "lineHeight", size, name);
  const float ascent = ReadMetric(root, "ascent", size, name);
  Font font(name, size, lineHeight, ascent);

  const auto glyphs = root.find("glyphs");
  if (glyphs == root.end() || !glyphs->is_array()) {
    Log::Warning("Font.FromJson(): font \"{}\" has no \"glyphs\" list, loaded no glyphs", name);
    return font;
  }
  // Read whole, then sorted once: inserting each glyph into the sorted table would cost a move of
  // the table per glyph for a font listed in falling order.
  struct Read {
    char32_t codePoint;
    // Place in the JSON list, kept so that warnings can still name the entry after the sort.
    std::size_t index;
    Glyph glyph;
  };
  std::vector<Read> read;
  read.reserve(glyphs->size());
  for (std::size_t i = 0; i < glyphs->size(); ++i) {
    Read entry{0, i, {}};
    if (const char* fault = ReadGlyph((*glyphs)[i], entry.codePoint, entry.glyph)) {
      Log::Warning("Font.FromJson(): glyph {} of font \"{}\" {}, skipped", i, name, fault);
    } else {
      read.push_back(entry);
    }
  }
  // Stable, so that of repeated code points the first listed comes first and is kept.
  std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) { return a.codePoint < b.codePoint; });
  std::vector<const Read*> repeats;
  font.glyphs_.reserve(read.size());
  for (const Read& entry : read) {
    // Sorting put equal code points side by side, so comparing with the last glyph kept finds
    // every repeat. The pointers stored in repeats stay good because read no longer changes.
    if (!font.glyphs_.empty() && font.glyphs_.back().first == entry.codePoint) {
      repeats.push_back(&entry);
    } else {
      font.glyphs_.emplace_back(entry.codePoint, entry.glyph);
    }
  }
  // Repeats were gathered in code point order; this puts the warnings back in the order of the
  // content.
  std::sort(repeats.begin(), repeats.end(), [](const Read* a, const Read* b) { return a->index < b->index; });
  for (const Read* entry : repeats) {
    Log::Warning("Font.FromJson(): glyph {} of font \"{}\" repeats U+{:04X}, kept the first", entry->index, name,
                 static_cast<std::uint32_t>(entry->codePoint));
  }
  // glyphs_ was filled without SetGlyph, so the revision has to be renewed by hand.
  font.revision_ = NextRevision();
  return font;
}

const Font& Font::Fallback() {
  // Built on first use and kept until the program ends, so the reference can be held.
  static const Font fallback = BuildFallback();
  return fallback;
}

void Font::SetGlyph(char32_t codePoint, const Glyph& glyph) {
  revision_ = NextRevision();
  const auto it = FirstNotBefore(glyphs_, codePoint);
  if (it != glyphs_.end() && it->first == codePoint) {
    it->second = glyph;
  } else {
    // Inserting shifts later entries and may move the storage, so a pointer from TryGetGlyph must
    // not be kept across SetGlyph.
    glyphs_.insert(it, {codePoint, glyph});
  }
}

const Glyph* Font::TryGetGlyph(char32_t codePoint) const {
  const auto it = FirstNotBefore(glyphs_, codePoint);
  return it != glyphs_.end() && it->first == codePoint ? &it->second : nullptr;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  // The lead byte of a multi-byte sequence: its marker bits, how many bytes follow, and the smallest
  // code point the length may carry (anything below is an overlong form).
  struct Lead {
    unsigned char mask;
    unsigned char marker;
    std::size_t extra;
    char32_t smallest;
  };
  // For the lead byte 0xE2, masking with 0xF0 gives 0xE0, so the second row applies: two more
  // bytes, and nothing below 0x800.
  constexpr Lead kLeads[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

  out.clear();
  // Each code point takes at least one byte, so this is always enough room.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto first = static_cast<unsigned char>(text[i]);
    if (first < 0x80) {
      out.push_back(first);
      ++i;
      continue;
    }
    const auto lead =
        std::find_if(std::begin(kLeads), std::end(kLeads), [&](const Lead& l) { return (first & l.mask) == l.marker; });
    // A sequence cut off by the end of the text is malformed; this test also keeps the loop below
    // within the text.
    bool valid = lead != std::end(kLeads) && i + lead->extra < text.size();
    char32_t c = valid ? first & static_cast<unsigned char>(~lead->mask) : 0;
    for (std::size_t k = 1; valid && k <= lead->extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      // Each following byte adds six bits: E2 82 AC starts with 2, then gives 130, then 8364, the
      // euro sign.
      c = (c << 6) | (next & 0x3F);
    }
    // Testing valid first matters, as lead may be the end of the table. C0 AF yields 0x2F, below
    // 0x80, and is refused as overlong.
    valid = valid && c >= lead->smallest && c <= kLastCodePoint && !IsSurrogate(c);
    out.push_back(valid ? c : kReplacement);
    // A malformed lead costs one byte only, so a good character right after it survives: E2 41
    // reads as U+FFFD, then "A".
    i += valid ? lead->extra + 1 : 1;
  }
}

void RegisterFontClass() { ClassDB::Class<Font, Object>("Font"); }

}  // namespace engine
