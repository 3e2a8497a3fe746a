/*
 * Pins down the shape queries to hand-worked answers. A table of casts goes through PlaceShape and
 * then Cast, where radius 0 makes a ray and a larger radius a swept sphere, and the distance,
 * point and normal that come back are compared with the row. Two smaller tests look at the limits
 * of OverlapsSphere and at a capsule too short to have a straight part. Nothing here steps a
 * simulation, so a shape's place comes from its Pose alone.
 */
#include "engine/physics/detail/shape_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace engine::detail {
namespace {

constexpr float kTolerance = 1e-4f;
constexpr float kQuarterTurn = 3.14159265f / 2.0f;

// A start inside the shape is answered in two ways: a ray gets no hit, while a sphere that already
// overlaps gets distance 0, its own origin as the point and the reversed direction as the normal.
// A ray that starts exactly on a sphere's surface hits at 0 going in and misses going out.
struct CastCase {
  const char* name;
  ColliderShape shape;
  Pose pose;
  glm::vec3 origin;
  glm::vec3 direction;  // unit
  float radius;
  float maxDistance;
  // Unless the cast starts in overlap, the distance is the travel of the centre and the point lies
  // on the shape. In SphereHitsBoxEdge the edge is at x 4.975 and y 1.3 - 1 = 0.3; radius 0.5 with
  // 0.3 across leaves 0.4 along x, so the centre stops at 4.575 and the normal is (-0.4, -0.3) /
  // 0.5.
  std::optional<CastHit> expected;
};

Pose At(glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) { return Pose{position, rotation}; }
CastHit Hit(float distance, glm::vec3 point, glm::vec3 normal) { return CastHit{distance, point, normal}; }

const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kDown(0.0f, -1.0f, 0.0f);
// Aims from the origin straight at the corner (4, 4, 4) of a box of size 2 centred on (5, 5, 5).
// That corner is 4 * sqrt(3) away, and the sphere's centre stops one radius before it.
const glm::vec3 kDiagonal = glm::normalize(glm::vec3(1.0f));

// clang-format off
const CastCase kCastCases[] = {
    {"RayHitsSphere", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {0, 0, 0}, kRight, 0.0f, kInfiniteDistance,
     Hit(4.0f, {4, 0, 0}, -kRight)},
    {"RayPassesBesideSphere", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {0, 1.5f, 0}, kRight, 0.0f,
     kInfiniteDistance, std::nullopt},
    {"RayStartsInsideSphere", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {5.5f, 0, 0}, kRight, 0.0f,
     kInfiniteDistance, std::nullopt},
    {"RayOnTheSurfaceGoingIn", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {4, 0, 0}, kRight, 0.0f,
     kInfiniteDistance, Hit(0.0f, {4, 0, 0}, -kRight)},
    {"RayOnTheSurfaceGoingOut", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {4, 0, 0}, -kRight, 0.0f,
     kInfiniteDistance, std::nullopt},
    {"RayStopsShortOfSphere", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {0, 0, 0}, kRight, 0.0f, 3.9f,
     std::nullopt},
    {"RayHitsCapsuleSide", ColliderShape::Capsule(0.5f, 3.0f, 1), At({5, 0, 0}), {0, 1, 0}, kRight, 0.0f,
     kInfiniteDistance, Hit(4.5f, {4.5f, 1, 0}, -kRight)},
    {"RayAlongTheAxisHitsCapsuleCap", ColliderShape::Capsule(0.5f, 3.0f, 1), At({5, 0, 0}), {5, 10, 0}, kDown,
     0.0f, kInfiniteDistance, Hit(8.5f, {5, 1.5f, 0}, -kDown)},
    {"RayStartsInsideCapsule", ColliderShape::Capsule(0.5f, 3.0f, 1), At({5, 0, 0}), {5, 1.2f, 0.1f}, kRight, 0.0f,
     kInfiniteDistance, std::nullopt},
    {"RayHitsTurnedBox", ColliderShape::Box({1, 4, 1}), At({5, 0, 0}, glm::angleAxis(kQuarterTurn, glm::vec3(0, 0, 1))),
     {0, 0, 0}, kRight, 0.0f, kInfiniteDistance, Hit(3.0f, {3, 0, 0}, -kRight)},
    {"RayHitsOffsetBoxOfATurnedCollider", ColliderShape::Box(glm::vec3(1.0f), {0, 0, 2}),
     At({0, 0, 0}, glm::angleAxis(kQuarterTurn, glm::vec3(0, 1, 0))), {10, 0, 0}, -kRight, 0.0f, kInfiniteDistance,
     Hit(7.5f, {2.5f, 0, 0}, kRight)},
    {"RayStartsInsideBox", ColliderShape::Box(glm::vec3(2.0f)), At({0, 0, 0}), {0.9f, 0, 0}, kRight, 0.0f,
     kInfiniteDistance, std::nullopt},
    {"SphereHitsBoxFace", ColliderShape::Box(glm::vec3(2.0f)), At({5, 0, 0}), {0, 0, 0}, kRight, 0.5f,
     kInfiniteDistance, Hit(3.5f, {4, 0, 0}, -kRight)},
    {"SphereHitsBoxCorner", ColliderShape::Box(glm::vec3(2.0f)), At({5, 5, 5}), {0, 0, 0}, kDiagonal, 0.5f,
     kInfiniteDistance, Hit(4.0f * std::sqrt(3.0f) - 0.5f, {4, 4, 4}, -kDiagonal)},
    {"SphereHitsBoxEdge", ColliderShape::Box({0.05f, 2, 2}), At({5, 1.3f, 0}), {0, 0, 0}, kRight, 0.5f,
     kInfiniteDistance, Hit(4.575f, {4.975f, 0.3f, 0}, {-0.8f, -0.6f, 0})},
    {"SpherePassesBesideBox", ColliderShape::Box({0.05f, 2, 2}), At({5, 1.6f, 0}), {0, 0, 0}, kRight, 0.5f,
     kInfiniteDistance, std::nullopt},
    {"SphereHitsSphere", ColliderShape::Sphere(1.0f), At({5, 0, 0}), {0, 0, 0}, kRight, 0.5f, kInfiniteDistance,
     Hit(3.5f, {4, 0, 0}, -kRight)},
    {"SphereHitsCapsule", ColliderShape::Capsule(0.5f, 3.0f, 2), At({0, -5, 0}), {0, 0, 0}, kDown, 0.5f,
     kInfiniteDistance, Hit(4.0f, {0, -4.5f, 0}, -kDown)},
    {"SphereOverlapsAtTheStart", ColliderShape::Box(glm::vec3(2.0f)), At({0, 0, 0}), {1.3f, 0, 0}, kRight, 0.5f,
     kInfiniteDistance, Hit(0.0f, {1.3f, 0, 0}, -kRight)},
};
// clang-format on

void PrintTo(const CastCase& c, std::ostream* out) { *out << c.name; }

struct CastTest : ::testing::TestWithParam<CastCase> {};

TEST_P(CastTest, FindsTheFirstTouchExactly) {
  const CastCase& c = GetParam();
  const std::optional<CastHit> hit = Cast(PlaceShape(c.shape, c.pose), c.origin, c.direction, c.radius, c.maxDistance);
  // Has to be an ASSERT: it ends the test when just one side has a value, so the early return
  // below also guards the reads of c.expected.
  ASSERT_EQ(hit.has_value(), c.expected.has_value());
  if (!hit) return;
  EXPECT_NEAR(hit->distance, c.expected->distance, kTolerance);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hit->point[i], c.expected->point[i], kTolerance) << "point " << i;
    EXPECT_NEAR(hit->normal[i], c.expected->normal[i], kTolerance) << "normal " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CastTest, ::testing::ValuesIn(kCastCases),
                         [](const ::testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

TEST(ShapeGeometryTest, OverlapIsStrictAndRadiusZeroMeansInside) {
  const PlacedShape box = PlaceShape(ColliderShape::Box(glm::vec3(2.0f)), At({0, 0, 0}));
  EXPECT_TRUE(OverlapsSphere(box, {1.4f, 0, 0}, 0.5f));
  EXPECT_FALSE(OverlapsSphere(box, {1.6f, 0, 0}, 0.5f));
  // Within 0.5 of the box along x and along y taken singly, but the nearest edge is sqrt(0.4^2 +
  // 0.4^2) = 0.57 away. A check against a box grown by the radius would wrongly report an overlap.
  EXPECT_FALSE(OverlapsSphere(box, {1.4f, 1.4f, 0}, 0.5f));
  EXPECT_TRUE(OverlapsSphere(box, {0.99f, 0, 0}, 0.0f));
  // A point exactly on the face counts as outside, which is the strict comparison at radius 0.
  EXPECT_FALSE(OverlapsSphere(box, {1.0f, 0, 0}, 0.0f));
  const PlacedShape capsule = PlaceShape(ColliderShape::Capsule(0.5f, 3.0f, 0), At({0, 0, 0}));
  // The capsule's inner segment ends at x = 3 / 2 - 0.5 = 1, so the centres are 0.9 apart against
  // radii that sum to 1.
  EXPECT_TRUE(OverlapsSphere(capsule, {1.9f, 0, 0}, 0.5f));
  EXPECT_FALSE(OverlapsSphere(capsule, {0, 1.1f, 0}, 0.5f));
}

TEST(ShapeGeometryTest, ShortCapsuleIsASphere) {
  const ColliderShape stubby = ColliderShape::Capsule(1.0f, 1.0f, 1);
  // Height 1 is less than the diameter 2, so 1 / 2 - 1 would be negative; the half segment is held
  // at 0. The bounds and the volume below must then follow the radius, not the height.
  EXPECT_EQ(CapsuleHalfSegment(stubby), 0.0f);
  const Bounds bounds = ShapeBounds(PlaceShape(stubby, At({0, 0, 0})));
  EXPECT_NEAR(bounds.max.y, 1.0f, kTolerance);
  EXPECT_NEAR(ShapeVolume(stubby), 4.0f / 3.0f * 3.14159265f, kTolerance);
}

}  // namespace
}  // namespace engine::detail
