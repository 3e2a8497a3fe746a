#pragma once

#include "engine/core/math_types.h"

namespace engine {

// An axis-aligned box by its centre and half sizes, as renderers and meshes report their bounds.
// A box of no size (extents 0) is a point: it still has a place and can still be seen.
struct Aabb {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  [[nodiscard]] static Aabb FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  [[nodiscard]] Vector3 min() const { return center - extents; }
  [[nodiscard]] Vector3 max() const { return center + extents; }
  [[nodiscard]] Vector3 size() const { return extents * 2.0f; }

  // Grows the box just enough to hold the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Aabb& other);
  // Grows every side by half the amount (the size by the amount).
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  [[nodiscard]] bool Contains(const Vector3& point) const;
  // Touching boxes intersect.
  [[nodiscard]] bool Intersects(const Aabb& other) const;
  // The smallest axis-aligned box holding this box carried by the matrix (rotation, scale, move).
  [[nodiscard]] Aabb Transformed(const Matrix4x4& matrix) const;

  friend bool operator==(const Aabb&, const Aabb&) = default;
};

}  // namespace engine
