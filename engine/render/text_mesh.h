#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/aabb.h"
#include "engine/render/text_layout.h"

namespace engine {

class Font;

// Text drawn in the object's XY plane; a MeshRenderer beside it stands for its visibility and world
// bounds. The layout follows TextLayout: with character size 1, a font of size N draws N / 10 units
// high. A font size of 0 uses the font's own; another size scales the glyphs as the character size
// does. Without a font the fallback font is used.
class TextMesh final : public Behaviour {
 public:
  std::string text;
  Ref<Font> font;
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1.0f;
  Color color = Color::White();
  bool richText = true;
  int fontSize = 0;

  // The font laid out with, never null.
  [[nodiscard]] const Font& ResolvedFont() const;
  // The text as laid out now; laid out again only when the text, the font or a setting changed.
  [[nodiscard]] const TextLayout& Layout() const;
  // The block of the laid-out text in the object's local space (no depth).
  [[nodiscard]] Aabb localBounds() const;

 private:
  [[nodiscard]] TextLayoutSettings Settings() const;
  [[nodiscard]] bool CacheIsCurrent(const Font& font, const TextLayoutSettings& settings) const;

  // The inputs of the cached layout.
  mutable TextLayout layout_;
  mutable bool laidOut_ = false;
  mutable std::string laidText_;
  mutable const Font* laidFont_ = nullptr;
  mutable std::uint64_t laidRevision_ = 0;
  mutable TextLayoutSettings laidSettings_;
};

}  // namespace engine
