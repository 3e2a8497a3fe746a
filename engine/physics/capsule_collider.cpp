#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/physics/register_physics_types.h"

namespace engine {

ColliderShape CapsuleCollider::ScaledShape(const Vector3& scale) const {
  const Vector3 magnitude = glm::abs(scale);
  // A wrong axis is the backend's to mend (and log); the scale then reads along Y.
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  const float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
  return ColliderShape::Capsule(radius * across, height * magnitude[axis], direction, center * scale);
}

void RegisterCapsuleColliderClass() {
  ClassDB::Class<CapsuleCollider, Collider>("CapsuleCollider")
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
