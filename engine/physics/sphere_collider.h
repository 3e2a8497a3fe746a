#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere around `center` (in the object's own axes and units). Its radius scales by the largest
// of the transform's three scales, so it stays a sphere.
class SphereCollider final : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;

 protected:
  [[nodiscard]] ColliderShape ScaledShape(const Vector3& scale) const override;
};

}  // namespace engine
