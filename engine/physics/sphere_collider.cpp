/*
 * Turns a sphere's fields and a scale into a shape in world units, and registers the class.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/physics/register_physics_types.h"

namespace engine {

ColliderShape SphereCollider::ScaledShape(const Vector3& scale) const {
  // A mirrored axis counts by its size: radius 0.5 under scale (-3, 1, 2) becomes 1.5, while the
  // centre keeps the sign and flips over.
  const Vector3 magnitude = glm::abs(scale);
  return ColliderShape::Sphere(radius * std::max({magnitude.x, magnitude.y, magnitude.z}), center * scale);
}

void RegisterSphereColliderClass() {
  ClassDB::Class<SphereCollider, Collider>("SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}

}  // namespace engine
