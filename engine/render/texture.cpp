#include "engine/render/texture.h"

#include <utility>

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"

namespace engine {

Texture::Texture(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}

void RegisterTextureClass() {
  ClassDB::Class<Texture, Object>("Texture")
      .Field("name", &Texture::name)
      .Field("width", &Texture::width)
      .Field("height", &Texture::height);
}

}  // namespace engine
