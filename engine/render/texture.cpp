/*
 * Replaces a texture's pixels only when the byte count fits its size, raising the revision on
 * success, and registers the name and size as fields.
 */
#include "engine/render/texture.h"

#include <utility>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/render/register_render_types.h"

namespace engine {

Texture::Texture(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  // A width or height of zero or less needs 0 bytes, so only an empty buffer passes; 2 x 3 needs 2
  // * 3 * 4 = 24.
  const std::size_t expected =
      width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 : 0;
  if (rgba.size() != expected) {
    Log::Error("Texture.SetPixels(): \"{}\" is {} x {} and needs {} bytes, not {}; the pixels are kept", name, width,
               height, expected, rgba.size());
    return false;
  }
  pixels_ = std::move(rgba);
  ++pixelsRevision_;
  return true;
}

void RegisterTextureClass() {
  ClassDB::Class<Texture, Object>("Texture")
      .Field("name", &Texture::name)
      .Field("width", &Texture::width)
      .Field("height", &Texture::height);
}

}  // namespace engine
