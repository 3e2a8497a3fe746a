/*
 * Answers overlap, sweep, bounds, volume and inertia questions for spheres, boxes and capsules in
 * closed form. PlaceShape first turns a collider's local description into a world-space
 * PlacedShape, which the bounds, overlap and cast functions read; volume and inertia work from the
 * unplaced shape. A sphere sweep is solved as a ray against the shape grown by the sphere's
 * radius. Cast tests for overlap before anything else, because the Enter helpers expect an origin
 * outside the shape and a unit direction.
 */
#include "engine/physics/detail/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kPi = 3.14159265358979f;
// Below this a direction or axis counts as degenerate, which keeps near-zero values out of the
// divisions that follow.
constexpr float kParallel = 1e-12f;

struct Entry {
  float t = kInfiniteDistance;
  glm::vec3 normal{0.0f};
};

// First entry of a ray into a sphere whose surface the origin is on or outside of.
std::optional<Entry> EnterSphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 centre, float radius) {
  // Solves t^2 + 2bt + c = 0 for a unit direction. From (0,0,-5) along +z towards a unit sphere at
  // the origin, b = -5 and c = 24, the discriminant is 1 and t = 4.
  const glm::vec3 offset = origin - centre;
  const float b = glm::dot(offset, direction);
  const float c = glm::dot(offset, offset) - radius * radius;
  // An origin outside the sphere that is not approaching its centre can never enter it.
  if (b >= 0.0f && c >= 0.0f) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  // The clamp covers an origin that rounding has put just inside, where the near root is slightly
  // negative.
  const float t = std::max(0.0f, -b - std::sqrt(discriminant));
  // A zero radius leaves no surface to take a normal from, so the normal faces back along the ray.
  const glm::vec3 normal = radius > 0.0f ? (origin + direction * t - centre) / radius : -direction;
  return Entry{t, normal};
}

// First entry into a capsule (segment a-b, radius) from outside: its side or one of its caps.
std::optional<Entry> EnterCapsule(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, float radius) {
  std::optional<Entry> best = EnterSphere(origin, direction, a, radius);
  if (auto cap = EnterSphere(origin, direction, b, radius); cap && (!best || cap->t < best->t)) best = cap;
  const glm::vec3 axis = b - a;
  const float axisLength2 = glm::dot(axis, axis);
  // A segment of almost no length is a sphere, which the cap tests have already answered.
  if (axisLength2 <= kParallel) return best;
  const glm::vec3 fromA = origin - a;
  const float axisDir = glm::dot(axis, direction);
  const float axisFrom = glm::dot(axis, fromA);
  // These are the coefficients for the infinite cylinder around the axis, scaled by the squared
  // axis length so that the axis need not be normalised.
  const float qa = axisLength2 - axisDir * axisDir;
  // A ray parallel to the axis can enter from outside only through a cap.
  if (qa <= kParallel * axisLength2) return best;
  const float qb = axisLength2 * glm::dot(direction, fromA) - axisFrom * axisDir;
  const float qc = axisLength2 * glm::dot(fromA, fromA) - axisFrom * axisFrom - radius * radius * axisLength2;
  const float discriminant = qb * qb - qa * qc;
  if (discriminant < 0.0f) return best;
  const float t = (-qb - std::sqrt(discriminant)) / qa;
  // `along` is also scaled by the squared axis length, so the cylinder between the caps spans 0 to
  // axisLength2. For a = (0,-1,0), b = (0,1,0), radius 0.5 and a ray from (-3,0.5,0) along +x, t
  // is 2.5 and along is 3 of 4, which puts the hit at y = 0.5.
  const float along = axisFrom + t * axisDir;
  if (t < 0.0f || along <= 0.0f || along >= axisLength2) return best;
  if (best && best->t <= t) return best;
  const glm::vec3 point = origin + direction * t;
  const glm::vec3 onAxis = a + axis * (along / axisLength2);
  return Entry{t, radius > 0.0f ? (point - onAxis) / radius : -direction};
}

// First entry into an axis-aligned box centred at the origin of the local frame, from outside.
std::optional<Entry> EnterBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 half) {
  // The ray is inside the box while it is between both faces on all three axes, so the latest near
  // crossing is the entry and the earliest far crossing the exit.
  float enter = -kInfiniteDistance;
  float exit = kInfiniteDistance;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(direction[i]) < kParallel) {
      // A ray parallel to a pair of faces never crosses them: it either misses the box or puts no
      // limit on this axis.
      if (origin[i] < -half[i] || origin[i] > half[i]) return std::nullopt;
      continue;
    }
    const float t1 = (-half[i] - origin[i]) / direction[i];
    const float t2 = (half[i] - origin[i]) / direction[i];
    const float nearT = std::min(t1, t2);
    if (nearT > enter) {
      enter = nearT;
      enterAxis = i;
    }
    exit = std::min(exit, std::max(t1, t2));
  }
  // A negative entry means the origin is inside the box or the box lies behind; entry after exit
  // means the ray passes beside it.
  if (enterAxis < 0 || enter < 0.0f || enter > exit) return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return Entry{enter, normal};
}

// First entry into a box grown by a radius with rounded edges: the union of the box stretched
// along each axis and a capsule around each of its twelve edges.
std::optional<Entry> EnterRoundedBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 half, float radius) {
  std::optional<Entry> best;
  // The origin is outside every piece, so the nearest entry into a piece is the entry into the
  // whole.
  const auto keep = [&best](std::optional<Entry> entry) {
    if (entry && (!best || entry->t < best->t)) best = entry;
  };
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 slab = half;
    slab[axis] += radius;
    keep(EnterBox(origin, direction, slab));
    const int j = (axis + 1) % 3;
    const int k = (axis + 2) % 3;
    for (const float sj : {-1.0f, 1.0f}) {
      for (const float sk : {-1.0f, 1.0f}) {
        glm::vec3 a(0.0f);
        a[j] = sj * half[j];
        a[k] = sk * half[k];
        glm::vec3 b = a;
        a[axis] = -half[axis];
        b[axis] = half[axis];
        // The capsules' end caps also round off the eight corners, so these need no test of their
        // own.
        keep(EnterCapsule(origin, direction, a, b, radius));
      }
    }
  }
  return best;
}

float SegmentDistance2(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 axis = b - a;
  const float length2 = glm::dot(axis, axis);
  // Clamping picks the nearer end for points beyond the segment, and a zero-length segment is
  // treated as the point a.
  const float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 offset = point - (a + axis * t);
  return glm::dot(offset, offset);
}

}  // namespace

Pose ShapePose(const ColliderShape& shape, const Pose& colliderPose) {
  return Pose{colliderPose.position + colliderPose.rotation * shape.centre, colliderPose.rotation};
}

// Height includes both caps: height 2 and radius 0.5 give 0.5. A height below twice the radius
// gives 0, which makes the capsule a sphere.
float CapsuleHalfSegment(const ColliderShape& shape) { return std::max(0.0f, shape.height * 0.5f - shape.radius); }

PlacedShape PlaceShape(const ColliderShape& shape, const Pose& colliderPose) {
  const Pose pose = ShapePose(shape, colliderPose);
  PlacedShape placed;
  placed.type = shape.type;
  placed.centre = pose.position;
  placed.rotation = pose.rotation;
  placed.halfExtents = shape.size * 0.5f;
  placed.radius = shape.radius;
  if (shape.type == ShapeType::Capsule) {
    glm::vec3 axis(0.0f);
    // The clamp keeps an out-of-range direction from indexing past the vector.
    axis[std::clamp(shape.direction, 0, 2)] = CapsuleHalfSegment(shape);
    placed.segmentHalf = pose.rotation * axis;
  }
  return placed;
}

Bounds ShapeBounds(const PlacedShape& shape) {
  glm::vec3 extents(shape.radius);
  switch (shape.type) {
    case ShapeType::Sphere:
      break;
    case ShapeType::Capsule:
      extents += glm::abs(shape.segmentHalf);
      break;
    case ShapeType::Box: {
      const glm::mat3 axes = glm::mat3_cast(shape.rotation);
      const glm::mat3 spread(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
      // Replaces the starting extents instead of adding to them, because the radius plays no part
      // in a box. The absolute rotation matrix sums what each box axis contributes: a 2x2x2 box
      // turned 45 degrees about z reaches about 1.41 in x and y, and 1 in z.
      extents = spread * shape.halfExtents;
      break;
    }
  }
  return Bounds{shape.centre - extents, shape.centre + extents};
}

bool OverlapsSphere(const PlacedShape& shape, glm::vec3 centre, float radius) {
  switch (shape.type) {
    case ShapeType::Sphere: {
      const glm::vec3 offset = centre - shape.centre;
      const float reach = shape.radius + radius;
      return glm::dot(offset, offset) < reach * reach;
    }
    case ShapeType::Capsule: {
      const float reach = shape.radius + radius;
      return SegmentDistance2(centre, shape.centre - shape.segmentHalf, shape.centre + shape.segmentHalf) <
             reach * reach;
    }
    case ShapeType::Box: {
      const glm::vec3 local = glm::inverse(shape.rotation) * (centre - shape.centre);
      // A point inside the box clamps to itself, so the distance test below would compare 0 < 0
      // and fail; a zero radius needs this direct test.
      if (radius <= 0.0f) return glm::all(glm::lessThan(glm::abs(local), shape.halfExtents));
      const glm::vec3 offset = local - glm::clamp(local, -shape.halfExtents, shape.halfExtents);
      return glm::dot(offset, offset) < radius * radius;
    }
  }
  return false;
}

std::optional<CastHit> Cast(const PlacedShape& shape, glm::vec3 origin, glm::vec3 direction, float radius,
                            float maxDistance) {
  radius = std::max(radius, 0.0f);
  if (OverlapsSphere(shape, origin, radius)) {
    if (radius == 0.0f) return std::nullopt;
    return CastHit{0.0f, origin, -direction};
  }
  std::optional<Entry> entry;
  switch (shape.type) {
    case ShapeType::Sphere:
      entry = EnterSphere(origin, direction, shape.centre, shape.radius + radius);
      break;
    case ShapeType::Capsule:
      entry = EnterCapsule(origin, direction, shape.centre - shape.segmentHalf, shape.centre + shape.segmentHalf,
                           shape.radius + radius);
      break;
    case ShapeType::Box: {
      const glm::quat toLocal = glm::inverse(shape.rotation);
      // In the box's frame its faces are axis-aligned. Rotation keeps lengths, so the entry
      // distance holds in the world too and only the normal has to be turned back.
      const glm::vec3 localOrigin = toLocal * (origin - shape.centre);
      const glm::vec3 localDirection = toLocal * direction;
      entry = radius > 0.0f ? EnterRoundedBox(localOrigin, localDirection, shape.halfExtents, radius)
                            : EnterBox(localOrigin, localDirection, shape.halfExtents);
      if (entry) entry->normal = shape.rotation * entry->normal;
      break;
    }
  }
  if (!entry || entry->t > maxDistance) return std::nullopt;
  const glm::vec3 normal = glm::normalize(entry->normal);
  // The entry is where the swept sphere's centre stops, and stepping back by its radius gives the
  // touched point. Sweeping radius 0.5 from (0,0,-5) along +z at a unit sphere stops the centre at
  // z = -1.5 and puts the point at z = -1.
  return CastHit{entry->t, origin + direction * entry->t - normal * radius, normal};
}

float ShapeVolume(const ColliderShape& shape) {
  switch (shape.type) {
    case ShapeType::Sphere:
      return 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
    case ShapeType::Box:
      return shape.size.x * shape.size.y * shape.size.z;
    case ShapeType::Capsule:
      // A cylinder between the cap centres plus two half spheres, with the common factor taken
      // out.
      return kPi * shape.radius * shape.radius * (2.0f * CapsuleHalfSegment(shape) + 4.0f / 3.0f * shape.radius);
  }
  return 0.0f;
}

glm::vec3 ShapeInertia(const ColliderShape& shape, float mass) {
  switch (shape.type) {
    case ShapeType::Sphere:
      return glm::vec3(0.4f * mass * shape.radius * shape.radius);
    case ShapeType::Box: {
      const glm::vec3 s2 = shape.size * shape.size;
      return mass / 12.0f * glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y);
    }
    case ShapeType::Capsule: {
      const float r2 = shape.radius * shape.radius;
      // Matches CapsuleHalfSegment: a capsule is never shorter than its two caps.
      const float length = std::max(shape.height, 2.0f * shape.radius);
      glm::vec3 inertia(mass * (3.0f * r2 + length * length) / 12.0f);
      // The moment about the long axis depends on the radius alone, so it replaces the transverse
      // value set for all three axes.
      inertia[std::clamp(shape.direction, 0, 2)] = 0.5f * mass * r2;
      return inertia;
    }
  }
  return glm::vec3(0.0f);
}

}  // namespace engine::detail
