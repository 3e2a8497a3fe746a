#pragma once

#include <memory>

#include "engine/render/font.h"

namespace ui_testing {

// Every printable basic Latin glyph, and é and ö, advances 10 font units: at character size 1 and
// scale 1 each character is 1 world unit wide.
inline std::unique_ptr<engine::Font> UnitFont() {
  auto font = std::make_unique<engine::Font>("Unit", 10.0f, 10.0f, 8.0f);
  engine::Glyph glyph;
  glyph.advance = 10.0f;
  glyph.width = 10.0f;
  glyph.height = 10.0f;
  for (char32_t c = 32; c < 127; ++c) font->SetGlyph(c, glyph);
  font->SetGlyph(U'é', glyph);
  font->SetGlyph(U'ö', glyph);
  return font;
}

}  // namespace ui_testing
