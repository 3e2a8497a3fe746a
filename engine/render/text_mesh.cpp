/*
 * Connects the text component's public fields to TextLayout and caches the result. Layout()
 * gathers the fields into settings, compares them, the text and the font with those of the last
 * layout, and lays out again only on a difference. Since the fields are written directly and
 * announce nothing, that comparison is what notices a change. localBounds() goes through the same
 * cache.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/class_db.h"
#include "engine/render/font.h"
#include "engine/render/register_render_types.h"

namespace engine {
namespace {

// Must cover every field of TextLayoutSettings: a field left out could change without the cached
// layout being renewed.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.characterSize == b.characterSize && a.lineSpacing == b.lineSpacing && a.anchor == b.anchor &&
         a.alignment == b.alignment && a.richText == b.richText && a.colour == b.colour;
}

}  // namespace

const Font& TextMesh::ResolvedFont() const {
  const Font* f = font.Get();
  return f ? *f : Font::Fallback();
}

TextLayoutSettings TextMesh::Settings() const {
  const Font& f = ResolvedFont();
  TextLayoutSettings s;
  // The layout measures in the font's own size, so another font size is folded into the character
  // size: 40 asked of a font of size 20 doubles it. The check on f.Size() also prevents a division
  // by zero.
  s.characterSize = fontSize > 0 && f.Size() > 0.0f ? characterSize * static_cast<float>(fontSize) / f.Size()
                                                    : characterSize;
  s.lineSpacing = lineSpacing;
  s.anchor = anchor;
  s.alignment = alignment;
  s.richText = richText;
  s.colour = {color.r, color.g, color.b, color.a};
  return s;
}

bool TextMesh::CacheIsCurrent(const Font& f, const TextLayoutSettings& settings) const {
  // The address tells one font from another; the revision covers a font that changed while staying
  // at the same address.
  return laidOut_ && laidFont_ == &f && laidRevision_ == f.Revision() && laidText_ == text &&
         SameSettings(laidSettings_, settings);
}

const TextLayout& TextMesh::Layout() const {
  const Font& f = ResolvedFont();
  const TextLayoutSettings settings = Settings();
  if (!CacheIsCurrent(f, settings)) {
    // Works in the cached object, so a reference handed out earlier stays valid but shows the new
    // layout from here on.
    layout_.Layout(text, f, settings);
    laidOut_ = true;
    laidText_ = text;
    laidFont_ = &f;
    laidRevision_ = f.Revision();
    laidSettings_ = settings;
  }
  return layout_;
}

Aabb TextMesh::localBounds() const {
  const TextLayout& layout = Layout();
  const glm::vec2 centre = layout.BoundsCentre();
  const glm::vec2 size = layout.BoundsSize();
  // Aabb takes a centre and half extents, hence half the block's size; z is 0 in both because the
  // text is flat.
  return {Vector3(centre, 0.0f), Vector3(size * 0.5f, 0.0f)};
}

void RegisterTextMeshClass() {
  ClassDB::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
  ClassDB::Enum<TextAlignment>("TextAlignment", {{"Left", TextAlignment::Left},
                                                 {"Center", TextAlignment::Center},
                                                 {"Right", TextAlignment::Right}});
  ClassDB::Class<TextMesh, Behaviour>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText)
      .Field("fontSize", &TextMesh::fontSize);
}

}  // namespace engine
