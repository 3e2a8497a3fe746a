/*
 * Scales a box collider's fields into a world-sized shape and registers the class.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/class_db.h"
#include "engine/physics/register_physics_types.h"

namespace engine {

ColliderShape BoxCollider::ScaledShape(const Vector3& scale) const {
  // A mirroring scale must not make edges negative, but it does flip the centre offset.
  return ColliderShape::Box(size * glm::abs(scale), center * scale);
}

void RegisterBoxColliderClass() {
  ClassDB::Class<BoxCollider, Collider>("BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
}

}  // namespace engine
