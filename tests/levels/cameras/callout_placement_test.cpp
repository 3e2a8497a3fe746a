/*
 * Checks that a callout spawned somewhere in the level is moved to a readable distance from the
 * camera without leaving the line of sight. CalloutPlacement is given no camera of its own: it
 * gets it from the followObject of the LookAtXYZ it refers to. The table covers how depth maps to
 * distance; the second fixture covers parenting, offset, a lacking camera, disabling and reuse.
 */
#include "levels/cameras/callout_placement.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/look_at_xyz.h"
#include "framework/startup/initialisation_controller.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CalloutPlacement;
using game::LookAtXYZ;

struct PlacementCase {
  const char* name;
  Vector3 camera;
  Vector3 spawn;
  float minZ;
  float maxZ;
  // Distance from the camera after placement: 45 + 10 * t, with t = (spawn z - minZ) / (maxZ -
  // minZ) held between 0 and 1. For z = 35 in 0 to 70, t is 0.5 and the distance 50. Depth is the
  // spawn's world z, not its distance from the camera: the row with the camera at z = -20 still
  // gives 50. An empty range gives 45. The near-end spawn is a hair off the camera because a zero
  // vector has no direction.
  float expectedDistance;
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.name; }

// Defaults: depths 0 to 70 place the callout 45 to 55 units from the camera.
const PlacementCase kPlacements[] = {
    {"HalfWayDeep", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 35.0f}, 0.0f, 70.0f, 50.0f},
    {"AtTheNearEnd", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f + 1e-3f}, 0.0f, 70.0f, 45.0f},
    {"BeyondTheFarEnd", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, 0.0f, 70.0f, 55.0f},
    {"BehindTheNearEndClamps", {0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, -10.0f}, 0.0f, 70.0f, 45.0f},
    {"OffToTheSideAndAbove", {0.0f, 5.0f, -20.0f}, {12.0f, 9.0f, 35.0f}, 0.0f, 70.0f, 50.0f},
    {"NoDepthRange", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 35.0f}, 20.0f, 20.0f, 45.0f},
};

struct CalloutPlacementTest : testing::TestWithParam<PlacementCase> {};

// A callout with its look-at set up on the camera, as callouts carry it, spawned at a depth.
TEST_P(CalloutPlacementTest, TheCalloutLandsInFrontOfTheCameraOnItsLineOfSight) {
  const PlacementCase& c = GetParam();
  game::RegisterGameTypes();
  engine::World world;
  world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  GameObject* camera = world.CreateGameObject("Camera");
  camera->transform()->SetPosition(c.camera);
  GameObject* callout = world.CreateGameObject("Callout");
  callout->transform()->SetPosition(c.spawn);
  auto* look = callout->AddComponent<LookAtXYZ>();
  look->followObject = camera->transform();
  auto* placement = callout->AddComponent<CalloutPlacement>();
  placement->lookAtComponent = look;
  placement->minZ = c.minZ;
  placement->maxZ = c.maxZ;
  // One step must do both jobs, placing the callout and turning it.
  world.Step(0.125f);

  const Vector3 at = callout->transform()->position();
  const Vector3 along = glm::normalize(c.spawn - c.camera);
  EXPECT_NEAR(glm::distance(at, c.camera), c.expectedDistance, 1e-3f);
  // Distance alone would accept a point anywhere on a sphere. A dot product of 1 between unit
  // vectors fixes the direction too; behind the camera it would be -1.
  EXPECT_NEAR(glm::dot(glm::normalize(at - c.camera), along), 1.0f, 1e-5f) << "in front, on the line to the spawn";
  EXPECT_NEAR(glm::dot(callout->transform()->forward(), along), 1.0f, 1e-5f) << "faces away from the camera";
  EXPECT_EQ(callout->transform()->parent(), nullptr);
}

// These names become test name suffixes, so they must stay unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Depths, CalloutPlacementTest, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// Wires up everything but the look-at's followObject, so each test decides when there is a camera
// to find.
struct CalloutPlacementOptionsTest : testing::Test {
  CalloutPlacementOptionsTest() {
    game::RegisterGameTypes();
    world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
    camera = world.CreateGameObject("Camera");
    callout = world.CreateGameObject("Callout");
    callout->transform()->SetPosition(Vector3(0.0f, 0.0f, 35.0f));
    look = callout->AddComponent<LookAtXYZ>();
    placement = callout->AddComponent<CalloutPlacement>();
    placement->lookAtComponent = look;
  }
  // Owns the objects behind the raw pointers below, which are valid only while it lives.
  engine::World world;
  GameObject* camera = nullptr;
  GameObject* callout = nullptr;
  LookAtXYZ* look = nullptr;
  CalloutPlacement* placement = nullptr;
};

// The camera stands unrotated at the origin, so the spawn at z = 35 goes to (0, 0, 50) and the
// offset makes it (1, 2, 50).
TEST_F(CalloutPlacementOptionsTest, ParentedToTheCameraAndCorrectedByTheOffset) {
  look->followObject = camera->transform();
  placement->parentToCamera = true;
  placement->offsetAfterCorrection = Vector3(1.0f, 2.0f, 0.0f);
  world.Step(0.125f);
  EXPECT_EQ(callout->transform()->parent(), camera->transform());
  const Vector3 at = callout->transform()->position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
  EXPECT_NEAR(at.z, 50.0f, 1e-4f);
}

TEST_F(CalloutPlacementOptionsTest, WithoutACameraOrWhenDisabledTheCalloutStaysWhereItWasSpawned) {
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(callout->transform()->position().z, 35.0f);

  look->followObject = camera->transform();
  placement->SetEnabled(false);
  // Start is sent by hand, with no step after it, so the position read next is the work of Start
  // alone.
  placement->SendMessage("Start");
  EXPECT_FLOAT_EQ(callout->transform()->position().z, 35.0f);
  placement->SetEnabled(true);
  placement->SendMessage("Start");
  EXPECT_NEAR(callout->transform()->position().z, 50.0f, 1e-4f) << "a reused callout is placed again";
}

}  // namespace
