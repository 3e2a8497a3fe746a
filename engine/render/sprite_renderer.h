#pragma once

#include "engine/core/math_types.h"
#include "engine/render/renderer.h"

namespace engine {

// A flat picture in the object's XY plane, `size` local units wide and high around the object's
// origin, tinted by `color`.
class SpriteRenderer final : public Renderer {
 public:
  Color color = Color::White();
  Vector2 size{1.0f, 1.0f};
  bool flipX = false;
  bool flipY = false;

 protected:
  bool LocalBounds(Aabb& local) const override;
};

}  // namespace engine
