/*
 * Derives a sprite's local box from its size and registers the class with its fields.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"

namespace engine {

bool SpriteRenderer::LocalBounds(Aabb& local) const {
  // The second vector holds half extents, so a negative size must lose its sign: (-4, 2) gives (2,
  // 1, 0).
  local = {Vector3(0.0f), Vector3(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, 0.0f)};
  return true;
}

void RegisterSpriteRendererClass() {
  ClassDB::Class<SpriteRenderer, Renderer>("SpriteRenderer")
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
