#pragma once

#include <optional>

#include "engine/physics/physics_types.h"

// Exact geometry of the three collider shapes, apart from Bullet: the backend answers queries and
// bounds with these so that their results do not depend on collision margins.
namespace engine::detail {

// A shape placed in the world.
struct PlacedShape {
  ShapeType type = ShapeType::Sphere;
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere, capsule
  glm::vec3 segmentHalf{0.0f};  // capsule: its cap centres are centre +- segmentHalf
};

struct CastHit {
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// The pose of the shape's own centre: the collider pose moved by the shape's centre offset.
[[nodiscard]] Pose ShapePose(const ColliderShape& shape, const Pose& colliderPose);
[[nodiscard]] PlacedShape PlaceShape(const ColliderShape& shape, const Pose& colliderPose);
// Half the distance between a capsule's cap centres.
[[nodiscard]] float CapsuleHalfSegment(const ColliderShape& shape);

[[nodiscard]] Bounds ShapeBounds(const PlacedShape& shape);

// Whether a sphere strictly overlaps the shape; radius 0 asks whether the point is strictly inside.
[[nodiscard]] bool OverlapsSphere(const PlacedShape& shape, glm::vec3 centre, float radius);

// Sweeps a sphere (radius 0: a ray) from origin along the unit direction. A ray that starts inside
// the shape misses it; a sphere that overlaps it at the start hits at distance 0, at the origin,
// with the normal against the direction. Otherwise the hit is the first touch within maxDistance,
// with the point on the shape's surface and the surface normal there.
[[nodiscard]] std::optional<CastHit> Cast(const PlacedShape& shape, glm::vec3 origin, glm::vec3 direction, float radius,
                                          float maxDistance);

[[nodiscard]] float ShapeVolume(const ColliderShape& shape);
// Principal moments of inertia about the shape's centre, in the shape's axes. A capsule counts as
// a solid cylinder of its full height.
[[nodiscard]] glm::vec3 ShapeInertia(const ColliderShape& shape, float mass);

}  // namespace engine::detail
