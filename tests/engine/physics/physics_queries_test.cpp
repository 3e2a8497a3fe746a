/*
 * Tests the backend's ray casts, sphere casts, sphere overlaps and collider bounds directly on
 * ids, without components or a world. Each test places named shapes through PhysicsFixture,
 * queries at once and compares names, so the expected lists fix the order of the answers too.
 * Casts sort by distance and then by creation, while overlaps keep creation order alone. No test
 * here runs a step, so each result comes from the poses as last written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_backend.h"
#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

constexpr float kTolerance = 1e-4f;
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PhysicsQueriesTest : PhysicsFixture {
  [[nodiscard]] Lines HitNames(const std::vector<QueryHit>& hits) const {
    // at() throws for an id without a recorded name, so an unexpected collider fails the test
    // instead of being skipped.
    Lines lines;
    for (const QueryHit& hit : hits) lines.push_back(names.at(hit.collider));
    return lines;
  }
  [[nodiscard]] Lines ColliderNames(const std::vector<ColliderId>& colliders) const {
    Lines lines;
    for (const ColliderId collider : colliders) lines.push_back(names.at(collider));
    return lines;
  }
};

QueryFilter Mask(std::uint32_t layerMask, bool includeTriggers = true) {
  return QueryFilter{layerMask, includeTriggers};
}

TEST_F(PhysicsQueriesTest, RaycastAllAnswersNearestFirstAndHonoursMaskTriggersAndReach) {
  // mid is created before near, so an answer in creation order would fail. The shapes reach 0.5
  // towards the origin, which gives 2 - 0.5 = 1.5 for near and 8 - 0.5 = 7.5 for ball.
  Static("mid", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(4.0f, 0.0f, 0.0f), false, 2);
  Static("near", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(2.0f, 0.0f, 0.0f), false, 1);
  Static("zone", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(6.0f, 0.0f, 0.0f), true, 3);
  const BodyId body = Body(glm::vec3(8.0f, 0.0f, 0.0f));
  On(body, "ball", ColliderShape::Sphere(0.5f));

  const std::vector<QueryHit> hits = physics.RaycastAll(glm::vec3(0.0f), kRight);
  ASSERT_EQ(HitNames(hits), (Lines{"near", "mid", "zone", "ball"}));
  EXPECT_NEAR(hits[0].distance, 1.5f, kTolerance);
  ExpectNear(hits[0].point, glm::vec3(1.5f, 0.0f, 0.0f));
  ExpectNear(hits[0].normal, -kRight);
  EXPECT_FALSE(hits[0].body.IsSet());
  EXPECT_NEAR(hits[3].distance, 7.5f, kTolerance);
  EXPECT_EQ(hits[3].body, body);

  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight, kInfiniteDistance, Mask(~(1u << 2)))),
            (Lines{"near", "zone", "ball"}));
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight, kInfiniteDistance, Mask(kAllLayers, false))),
            (Lines{"near", "mid", "ball"}));
  // The direction's length must not stretch the reach. Faces lie at 1.5, 3.5 and 5.5, so a reach
  // of 4 stops before zone, whereas 3 * 4 = 12 would have taken in everything.
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight * 3.0f, 4.0f)), (Lines{"near", "mid"}));
  const std::optional<QueryHit> first = physics.Raycast(glm::vec3(0.0f), kRight, kInfiniteDistance, Mask(1u << 2));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(names.at(first->collider), "mid");
}

TEST_F(PhysicsQueriesTest, QueriesIgnoreTheLayerMatrixAndIgnoredPairs) {
  const ColliderId near = Static("near", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(2.0f, 0.0f, 0.0f), false, 1);
  const ColliderId far = Static("far", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(4.0f, 0.0f, 0.0f), false, 2);
  // Switches off collisions of layers 1 and 2 with every layer, and the pair itself is ignored
  // below. Those rules concern contacts; a query is limited only by its own filter.
  for (int layer = 0; layer < kLayerCount; ++layer) {
    physics.SetLayersCollide(1, layer, false);
    physics.SetLayersCollide(2, layer, false);
  }
  physics.IgnorePair(near, far);
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight)), (Lines{"near", "far"}));
  EXPECT_EQ(ColliderNames(physics.OverlapSphere(glm::vec3(3.0f, 0.0f, 0.0f), 1.0f)), (Lines{"near", "far"}));
}

TEST_F(PhysicsQueriesTest, HitsAtTheSameDistanceComeInCreationOrder) {
  // The box's face and the sphere's surface both lie at 3 - 0.5 = 2.5, a real tie. The third shape
  // sits 5 above the ray and must not turn up in either answer.
  Static("first", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(3.0f, 0.0f, 0.0f));
  Static("second", ColliderShape::Sphere(0.5f), glm::vec3(3.0f, 0.0f, 0.0f));
  Static("before", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(2.0f, 5.0f, 0.0f));
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight)), (Lines{"first", "second"}));
  EXPECT_EQ(names.at(physics.Raycast(glm::vec3(0.0f), kRight)->collider), "first");
}

TEST_F(PhysicsQueriesTest, ARayStartingInsideABoxDoesNotFindIt) {
  Static("room", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f));
  Static("wall", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(5.0f, 0.0f, 0.0f));
  // The start lies off centre but within room's half size of 1, so the ray only leaves the box and
  // room is not reported. wall's face is at 5 - 0.5 = 4.5.
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.2f, 0.3f, 0.0f), kRight)), (Lines{"wall"}));
  const std::optional<QueryHit> hit = physics.Raycast(glm::vec3(0.0f), kRight);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(names.at(hit->collider), "wall");
  EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
  // A sphere cast of radius 0 is a ray cast.
  EXPECT_EQ(HitNames(physics.SphereCastAll(glm::vec3(0.0f), 0.0f, kRight)), (Lines{"wall"}));
}

TEST_F(PhysicsQueriesTest, ASphereCastOverlappingAColliderAtItsStartFindsItAtDistanceZero) {
  Static("crate", ColliderShape::Box(glm::vec3(2.0f)), glm::vec3(0.0f));
  Static("wall", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(5.0f, 0.0f, 0.0f));
  // The centre is outside crate, 0.3 from its face at x = 1, but the radius of 0.5 overlaps it.
  // With no moment of first touch to report, the hit carries the origin as its point and the
  // reversed direction as its normal.
  const glm::vec3 origin(1.3f, 0.0f, 0.0f);
  const std::vector<QueryHit> hits = physics.SphereCastAll(origin, 0.5f, kRight);
  ASSERT_EQ(HitNames(hits), (Lines{"crate", "wall"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  ExpectNear(hits[0].point, origin);
  ExpectNear(hits[0].normal, -kRight);
  EXPECT_NEAR(hits[1].distance, 4.5f - 0.5f - 1.3f, kTolerance);
}

TEST_F(PhysicsQueriesTest, ASphereCastCatchesAThinTargetThatARayPassesBy) {
  // A thin plate whose lower edge is 0.3 above the ray; the sphere first meets that edge.
  Static("plate", ColliderShape::Box(glm::vec3(0.05f, 2.0f, 2.0f)), glm::vec3(5.0f, 1.3f, 0.0f));
  EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kRight).has_value());
  const std::optional<QueryHit> hit = physics.SphereCast(glm::vec3(0.0f), 0.5f, kRight);
  ASSERT_TRUE(hit.has_value());
  // The plate's face is at 5 - 0.025 = 4.975 and its lower edge at y = 0.3. The sphere touches
  // that edge when its centre is sqrt(0.5² - 0.3²) = 0.4 before it, at 4.575. The normal points
  // from edge to centre: (-0.4, -0.3) / 0.5.
  EXPECT_NEAR(hit->distance, 4.975f - 0.4f, kTolerance);
  ExpectNear(hit->point, glm::vec3(4.975f, 0.3f, 0.0f));
  ExpectNear(hit->normal, glm::vec3(-0.8f, -0.6f, 0.0f));
  // A reach of 4.5 ends before the touch at 4.575.
  EXPECT_FALSE(physics.SphereCast(glm::vec3(0.0f), 0.5f, kRight, 4.5f).has_value());
}

TEST_F(PhysicsQueriesTest, AnEndlessRayReachesFarCollidersAndMissesWhatIsBehindIt) {
  Static("far", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(0.0f, 0.0f, 10000.0f));
  Static("behind", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(0.0f, 0.0f, -3.0f));
  const std::optional<QueryHit> hit = physics.Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 2.0f));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(names.at(hit->collider), "far");
  // The distance is in world units although the direction has length 2. The tolerance is wider
  // because neighbouring floats near 10000 are about 0.001 apart.
  EXPECT_NEAR(hit->distance, 9999.5f, 1e-2f);
  // A direction of zero length finds nothing.
  EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), glm::vec3(0.0f)).has_value());
}

TEST_F(PhysicsQueriesTest, DisabledCollidersAreNeverFound) {
  const ColliderId crate = Static("crate", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(2.0f, 0.0f, 0.0f));
  const BodyId body = Body(glm::vec3(4.0f, 0.0f, 0.0f));
  const ColliderId ball = On(body, "ball", ColliderShape::Sphere(0.5f));
  physics.SetColliderEnabled(crate, false);
  physics.SetColliderEnabled(ball, false);
  EXPECT_TRUE(physics.RaycastAll(glm::vec3(0.0f), kRight).empty());
  EXPECT_TRUE(physics.SphereCastAll(glm::vec3(0.0f), 1.0f, kRight).empty());
  // The sphere would overlap both shapes, whose near surfaces are 0.5 from its centre, so only the
  // disabling keeps the answer empty.
  EXPECT_TRUE(physics.OverlapSphere(glm::vec3(3.0f, 0.0f, 0.0f), 2.0f).empty());
  physics.SetColliderEnabled(ball, true);
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight)), (Lines{"ball"}));
}

TEST_F(PhysicsQueriesTest, QueriesSeeMovesAtOnceWithoutAStep) {
  const BodyId body = Body(glm::vec3(0.0f, 10.0f, 0.0f));
  On(body, "ball", ColliderShape::Sphere(0.5f));
  On(body, "sensor", ColliderShape::Sphere(0.5f), glm::vec3(0.0f, 2.0f, 0.0f), true);
  const ColliderId crate = Static("crate", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(0.0f, 20.0f, 0.0f));

  // The half turn about z carries sensor from 2 above the body to 2 below it, at (3, -2, 0). The
  // ray along x therefore misses it, and the upward ray from y = -5 meets it before ball.
  physics.Teleport(body, Pose{glm::vec3(3.0f, 0.0f, 0.0f), glm::angleAxis(3.14159265f, glm::vec3(0.0f, 0.0f, 1.0f))});
  physics.SetColliderPose(crate, Pose{glm::vec3(6.0f, 0.0f, 0.0f), {}});
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(0.0f), kRight)), (Lines{"ball", "crate"}));
  EXPECT_EQ(HitNames(physics.RaycastAll(glm::vec3(3.0f, -5.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f))),
            (Lines{"sensor", "ball"}));
}

TEST_F(PhysicsQueriesTest, OverlapSphereAnswersOverlappingCollidersInCreationOrder) {
  Static("zone", ColliderShape::Box(glm::vec3(4.0f)), glm::vec3(0.0f), true, 1);
  Static("crate", ColliderShape::Box(glm::vec3(1.0f)), glm::vec3(1.2f, 0.0f, 0.0f), false, 2);
  Static("pole", ColliderShape::Capsule(0.25f, 4.0f, 1), glm::vec3(-1.1f, 0.0f, 0.0f), false, 3);
  Static("apart", ColliderShape::Sphere(0.5f), glm::vec3(4.0f, 0.0f, 0.0f), false, 2);
  const glm::vec3 centre(0.0f);

  // The centre is inside zone; crate's face is 0.7 away and pole's surface 1.1 - 0.25 = 0.85, so a
  // radius of 1 takes in all three and 0.5 only zone. apart shares crate's layer but starts at
  // 3.5.
  EXPECT_EQ(ColliderNames(physics.OverlapSphere(centre, 1.0f)), (Lines{"zone", "crate", "pole"}));
  EXPECT_EQ(ColliderNames(physics.OverlapSphere(centre, 1.0f, Mask(kAllLayers, false))), (Lines{"crate", "pole"}));
  EXPECT_EQ(ColliderNames(physics.OverlapSphere(centre, 1.0f, Mask(1u << 2))), (Lines{"crate"}));
  EXPECT_EQ(ColliderNames(physics.OverlapSphere(centre, 0.5f)), (Lines{"zone"}));
}

TEST_F(PhysicsQueriesTest, BoundsFollowTheShapeAtItsWorldPose) {
  const BodyId body = Body(glm::vec3(1.0f, 0.0f, 0.0f));
  ColliderDesc desc;
  desc.body = body;
  desc.shape = ColliderShape::Capsule(0.5f, 3.0f, 0, glm::vec3(0.0f, 0.0f, 1.0f));
  desc.pose.rotation = glm::angleAxis(3.14159265f / 2.0f, glm::vec3(0.0f, 0.0f, 1.0f));
  const ColliderId capsule = physics.CreateCollider(desc);
  // The capsule lies along x in its own axes and the quarter turn stands it up along y.
  const Bounds bounds = physics.ColliderBounds(capsule);
  // The shape's centre offset of 1 along z is untouched by a turn about z, so the capsule is
  // centred on (1, 0, 1). Its half sizes are 0.5, 1.5 and 0.5.
  ExpectNear(bounds.min, glm::vec3(0.5f, -1.5f, 0.5f));
  ExpectNear(bounds.max, glm::vec3(1.5f, 1.5f, 1.5f));

  ColliderDesc tilted;
  tilted.shape = ColliderShape::Box(glm::vec3(2.0f));
  tilted.pose.rotation = glm::angleAxis(3.14159265f / 4.0f, glm::vec3(0.0f, 0.0f, 1.0f));
  const ColliderId box = physics.CreateCollider(tilted);
  // Turned by 45 degrees, half sides of 1 reach 1 * cos 45 + 1 * sin 45 = sqrt(2) along x and y,
  // while z keeps 1.
  ExpectNear(physics.ColliderBounds(box).Extents(), glm::vec3(std::sqrt(2.0f), std::sqrt(2.0f), 1.0f));
}

}  // namespace
}  // namespace engine::physics_test
