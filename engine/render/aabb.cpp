/*
 * Grows, tests and transforms axis-aligned boxes stored as centre and half sizes, going through
 * the corners where that is simpler, and registers both fields with ClassDB.
 */
#include "engine/render/aabb.h"

#include <glm/glm.hpp>

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"

namespace engine {

void Aabb::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Aabb::Encapsulate(const Aabb& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Aabb::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

bool Aabb::Intersects(const Aabb& other) const {
  const Vector3 d = glm::abs(center - other.center);
  const Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Aabb Aabb::Transformed(const Matrix4x4& matrix) const {
  // Each world half size is the sum of the local half sizes along the carried axes, taken absolutely.
  const Vector3 c = Vector3(matrix * Vector4(center, 1.0f));
  Vector3 e{0.0f};
  // matrix[axis] is a glm column, the image of that local axis. Without the abs a turn could
  // cancel or negate a half size; with it, a quarter turn about Z carries extents (2, 1, 1) to (1,
  // 2, 1).
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vector3(matrix[axis])) * extents[axis];
  return {c, e};
}

void RegisterAabbRecord() {
  ClassDB::Record<Aabb>("Aabb").Field("center", &Aabb::center).Field("extents", &Aabb::extents);
}

}  // namespace engine
