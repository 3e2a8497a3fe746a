/*
 * Runs small scenes of boxes and balls to see how two touching surfaces combine into one friction
 * and one bounciness, judging by the height of a rebound or the speed left in a sliding crate.
 * Tables supply the pairs of materials, and the fixture's floor is given its material before the
 * other object is made. Further tests change a material during a contact, feed broken values
 * straight to PhysicsBackend and read materials and constraints from scene JSON.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_backend.h"
#include "engine/scene/scene_file.h"

namespace engine::physics_test {
namespace {

using Combine = PhysicMaterialCombine;

PhysicMaterial Surface(float friction, float bounciness, Combine frictionCombine = Combine::Average,
                       Combine bounceCombine = Combine::Average) {
  return PhysicMaterial{friction, bounciness, frictionCombine, bounceCombine};
}

// The floor is 1 thick and centred at -0.5, so its top is at y 0 and the tests can read heights
// above it directly.
struct PhysicMaterialTest : ComponentFixture {
  BoxCollider* floor = Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
};

// Bounces ------------------------------------------------------------------------------------------

struct BounceCase {
  const char* name;
  PhysicMaterial grenade;
  PhysicMaterial floor;
  float lowestRise;   // metres above the resting height after the first landing
  float highestRise;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const BounceCase& c) { return out << c.name; }

// Dropped from 2 m above its resting height, a grenade comes back up by about e^2 * 2 m for the
// combined bounciness e.
const BounceCase kBounceCases[] = {
    {"NoBounciness", Surface(0.6f, 0.0f), Surface(0.6f, 0.0f), 0.0f, 0.01f},
    {"HalfAveragedWithADeadFloor", Surface(0.6f, 0.5f), Surface(0.6f, 0.0f), 0.05f, 0.2f},
    {"HalfTakenAsTheMaximum", Surface(0.6f, 0.5f, Combine::Average, Combine::Maximum), Surface(0.6f, 0.0f), 0.35f,
     0.65f},
    {"HalfMultipliedByADeadFloor", Surface(0.6f, 0.5f, Combine::Average, Combine::Multiply), Surface(0.6f, 0.0f), 0.0f,
     0.01f},
    {"TheFloorsMinimumWinsOverTheAverage", Surface(0.6f, 0.5f), Surface(0.6f, 1.0f, Combine::Average, Combine::Minimum),
     0.35f, 0.65f},
};

// The bounds are set so that a wrong mode falls outside them. Averaging 0.5 with 0 gives 0.25 and
// a rise of 0.125 m, while the maximum gives 0.5 and 0.5 m. In the last row the floor's Minimum
// gives 0.5; the grenade's Average would give 0.75 and a rise of about 1.1 m.
struct BounceTest : PhysicMaterialTest, ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, AGrenadeDroppedOnTheFloorRisesAgainAsItsBouncinessSays) {
  constexpr float kRadius = 0.1f;
  floor->material = GetParam().floor;
  SphereCollider* grenade = Ball("grenade", Vector3(0.0f, kRadius + 2.0f, 0.0f), kRadius);
  grenade->material = GetParam().grenade;
  Rigidbody* body = Body(grenade->gameObject(), false);
  bool landed = false;
  float rise = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    Frame();
    const float height = grenade->transform()->position().y - kRadius;
    if (!landed) {
      // The velocity is also zero before the fall starts, so the height limit is what keeps the 2
      // m starting point from passing as a landing. Accepting exactly zero lets a dead stop count
      // as landed.
      landed = body->velocity().y >= 0.0f && height < 0.5f;
    } else {
      rise = std::max(rise, height);
    }
  }
  // Without a landing the rise stays 0, which would satisfy the rows whose lowest rise is 0.
  ASSERT_TRUE(landed);
  EXPECT_GE(rise, GetParam().lowestRise);
  EXPECT_LE(rise, GetParam().highestRise);
}

INSTANTIATE_TEST_SUITE_P(Materials, BounceTest, ::testing::ValuesIn(kBounceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Friction -----------------------------------------------------------------------------------------

struct SlideCase {
  const char* name;
  PhysicMaterial crate;
  PhysicMaterial floor;
  bool slides;
};

std::ostream& operator<<(std::ostream& out, const SlideCase& c) { return out << c.name; }

// When the two modes differ, Minimum and Multiply each win over Average, and Maximum wins over
// Minimum. The last row combines to max(0, 0.6) = 0.6 and stops; taking the Minimum instead would
// give 0 and let the crate slide on.
const SlideCase kSlideCases[] = {
    {"DefaultSurfaces", PhysicMaterial{}, PhysicMaterial{}, false},
    {"BothFrictionless", Surface(0.0f, 0.0f), Surface(0.0f, 0.0f), true},
    {"AverageOfIceAndRubber", Surface(0.0f, 0.0f), Surface(1.0f, 0.0f), false},
    {"MinimumOfIceAndRubber", Surface(0.0f, 0.0f, Combine::Minimum), Surface(1.0f, 0.0f), true},
    {"MultiplyOnTheFloorOverAverage", Surface(1.0f, 0.0f), Surface(0.0f, 0.0f, Combine::Multiply), true},
    {"MaximumOverMinimum", Surface(0.0f, 0.0f, Combine::Maximum), Surface(0.6f, 0.0f, Combine::Minimum), false},
};

struct SlideTest : PhysicMaterialTest, ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, ACrateLaunchedAlongTheFloorSlidesOnOrStopsAsTheirFrictionSays) {
  floor->material = GetParam().floor;
  BoxCollider* crate = Box("crate", Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f));
  crate->material = GetParam().crate;
  Rigidbody* body = Body(crate->gameObject(), false);
  // Lets the crate settle into contact before it is launched.
  Frame(5);
  body->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
  // With friction 0.5 and gravity of 9.81, a speed of 5 takes 5 / (0.5 * 9.81) = 1.02 s to lose,
  // so these frames must span more time than that.
  Frame(75);
  if (GetParam().slides) {
    EXPECT_NEAR(body->velocity().x, 5.0f, 0.05f);
  } else {
    EXPECT_LT(body->velocity().x, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Materials, SlideTest, ::testing::ValuesIn(kSlideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicMaterialTest, ASurfaceChangedDuringARestingContactCountsFromTheNextStep) {
  // A crate resting on a 20 degree slope, held by friction until its surface turns to ice.
  const Quaternion tilt = glm::angleAxis(glm::radians(20.0f), Vector3(0.0f, 0.0f, 1.0f));
  BoxCollider* slope = Box("slope", Vector3(0.0f, 10.0f, 0.0f), Vector3(20.0f, 1.0f, 4.0f));
  slope->transform()->SetRotation(tilt);
  // The centre sits 1 above the slope's along the tilted normal, half the slope's thickness plus
  // half the crate, so the faces just touch. Holding still at 20 degrees takes a combined friction
  // above tan(20) = 0.36.
  BoxCollider* crate = Box("crate", Vector3(0.0f, 10.0f, 0.0f) + tilt * Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f));
  crate->transform()->SetRotation(tilt);
  Rigidbody* body = Body(crate->gameObject(), false);
  Frame(25);
  const Vector3 rest = body->position();
  Frame(25);
  EXPECT_LT(glm::distance(body->position(), rest), 0.01f) << "held";
  // Minimum takes the crate's 0 for the pair, where averaging would leave half of the slope's
  // friction. The body is neither moved nor woken by the test, so the new material alone has to
  // set it sliding.
  crate->material = Surface(0.0f, 0.0f, Combine::Minimum);
  Frame(25);
  EXPECT_GT(glm::distance(body->position(), rest), 0.3f) << "slid down";
}

// Bad values --------------------------------------------------------------------------------------

struct MendCase {
  const char* name;
  PhysicMaterial given;
  PhysicMaterial kept;
};

std::ostream& operator<<(std::ostream& out, const MendCase& c) { return out << c.name; }

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Numbers past a limit go to that limit: negatives to 0, bounciness above 1 to 1, infinite
// friction to the largest float. NaN has no nearest limit, so friction falls back to 0.6 and
// bounciness to 0. The fields that were in range must come through untouched.
const MendCase kMendCases[] = {
    {"NegativeFriction", Surface(-1.0f, 0.5f), Surface(0.0f, 0.5f)},
    {"FrictionNotANumber", Surface(kNaN, 0.5f), Surface(0.6f, 0.5f)},
    {"EndlessFriction", Surface(kInfinity, 0.5f), Surface(std::numeric_limits<float>::max(), 0.5f)},
    {"BouncinessAboveOne", Surface(0.3f, 2.0f), Surface(0.3f, 1.0f)},
    {"NegativeBounciness", Surface(0.3f, -0.5f), Surface(0.3f, 0.0f)},
    {"BouncinessNotANumber", Surface(0.3f, kNaN), Surface(0.3f, 0.0f)},
    {"UnknownCombineMode", Surface(0.3f, 0.5f, static_cast<Combine>(9), Combine::Maximum),
     Surface(0.3f, 0.5f, Combine::Average, Combine::Maximum)},
};

struct MendTest : ::testing::TestWithParam<MendCase> {};

TEST_P(MendTest, AValueOutOfRangeIsLoggedAndMendedKeepingTheRest) {
  PhysicsBackend physics;
  LogCapture log;
  ColliderDesc desc;
  desc.material = GetParam().given;
  const ColliderId created = physics.CreateCollider(desc);
  // Starts from a default material, which must log nothing: the two lines counted below belong to
  // the two calls that pass the broken one.
  const ColliderId changed = physics.CreateCollider(ColliderDesc{});
  physics.SetColliderMaterial(changed, GetParam().given);
  EXPECT_EQ(physics.ColliderMaterial(created), GetParam().kept);
  EXPECT_EQ(physics.ColliderMaterial(changed), GetParam().kept);
  const std::string what = "(): material has a friction, bounciness or combine mode out of range, mended it";
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PhysicsBackend.CreateCollider" + what));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PhysicsBackend.SetColliderMaterial" + what));
}

INSTANTIATE_TEST_SUITE_P(Materials, MendTest, ::testing::ValuesIn(kMendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Scene data ---------------------------------------------------------------------------------------

TEST_F(PhysicMaterialTest, SurfacesAndAxisConstraintsAreSceneData) {
  LogCapture log;
  const SceneReadResult read = SceneFile::Read(world, R"({"objects": [
    {"name": "grenade", "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.1,
        "material": {"friction": 0.2, "bounciness": 0.5, "frictionCombine": "Minimum", "bounceCombine": "Maximum"}}},
      {"type": "Rigidbody", "fields": {
        "constraints": {"freezePositionZ": true, "freezeRotationX": true, "freezeRotationZ": true}}}]}]})",
                                               "grenade.json");
  ASSERT_EQ(read.roots.size(), 1u);
  // An empty log shows that the reader complained about none of the fields, which a check of the
  // values alone would not tell.
  EXPECT_TRUE(log.Lines().empty());
  const auto* collider = read.roots[0]->GetComponent<SphereCollider>();
  const auto* body = read.roots[0]->GetComponent<Rigidbody>();
  ASSERT_NE(collider, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(collider->material, Surface(0.2f, 0.5f, Combine::Minimum, Combine::Maximum));
  RigidbodyConstraints frozen;
  frozen.freezePositionZ = true;
  frozen.freezeRotationX = true;
  frozen.freezeRotationZ = true;
  // Comparing the whole struct also checks that the axes the JSON leaves out are still at their
  // defaults.
  EXPECT_EQ(body->constraints, frozen);
}

}  // namespace
}  // namespace engine::physics_test
