#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule around `center` (in the object's own axes and units) along the object's axis
// `direction` (0 X, 1 Y, 2 Z): `height` is its total length, caps included; below twice the radius it
// is a sphere. The height scales with the scale along the axis, the radius with the larger of the
// other two.
class CapsuleCollider final : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  [[nodiscard]] ColliderShape ScaledShape(const Vector3& scale) const override;
};

}  // namespace engine
