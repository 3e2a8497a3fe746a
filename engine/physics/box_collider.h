#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box around `center` (in the object's own axes and units) with full edge lengths `size`.
class BoxCollider final : public Collider {
 public:
  Vector3 center{0.0f};
  Vector3 size{1.0f};

 protected:
  [[nodiscard]] ColliderShape ScaledShape(const Vector3& scale) const override;
};

}  // namespace engine
