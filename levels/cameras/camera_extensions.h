#pragma once

#include "engine/core/math_types.h"

namespace engine {
class Camera;
}

namespace game {

// Viewport tests of world points.
class CameraExtensions {
 public:
  CameraExtensions() = delete;

  // The point's viewport x and y both lie in 0 to 1, edges included; false without a camera.
  [[nodiscard]] static bool WorldPointInViewport(const engine::Camera* camera, const engine::Vector3& worldPoint);
  // The same square widened to −buffer to 1 + buffer, per axis.
  [[nodiscard]] static bool WorldPointInViewport(const engine::Camera* camera, const engine::Vector3& worldPoint,
                                                 const engine::Vector2& buffer);
  // max(|x − 0.5|, |y − 0.5|) − 0.5 of the viewport point: negative inside, 0 on the edge; 1
  // without a camera.
  [[nodiscard]] static float OutsideViewportFactor(const engine::Camera* camera, const engine::Vector3& worldPoint);
};

}  // namespace game
