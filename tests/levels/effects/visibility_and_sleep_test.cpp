/*
 * Tests two small behaviours: one passes an object's visibility changes on to another object, the
 * other puts a rigidbody to sleep at the start. For the first, the fixture sets a cube in front of
 * a camera and a listener on a separate object, and moving the cube behind the camera must add one
 * message to the listener's list. The sleep test builds its own world and compares an object that
 * has a body with one that has none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "framework/game_types.h"
#include "levels/effects/send_on_visible_messages.h"
#include "levels/effects/sleep_on_start.h"

namespace {

using engine::GameObject;

// Hears the relayed visibility messages.
class VisibilityListener final : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void Visible() { heard.push_back("OnBecameVisible"); }
  void Invisible() { heard.push_back("OnBecameInvisible"); }
};

struct SendOnVisibleMessagesTest : testing::Test {
  SendOnVisibleMessagesTest() {
    game::RegisterGameTypes();
    static const bool registered = [] {
      // The methods are bound to the message names rather than to their C++ names, so a message
      // sent by name reaches them.
      engine::ClassDB::Class<VisibilityListener, engine::Behaviour>("VisibilityRelayTestListener")
          .Method("OnBecameVisible", &VisibilityListener::Visible)
          .Method("OnBecameInvisible", &VisibilityListener::Invisible);
      return true;
    }();
    (void)registered;
    engine::Screen::SetResolution(800, 600, true);
    world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    auto mesh = std::make_unique<engine::Mesh>("Cube");
    // Two opposite corners span a box of one unit around the origin. No triangles are set, as only
    // the cube's visibility is tested.
    mesh->SetVertices(std::vector<engine::Vector3>{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    // Ownership moves to the world here; the fixture keeps only the raw pointer.
    engine::Mesh* cube = world.AdoptAsset(std::move(mesh));
    GameObject* footsteps = world.CreateGameObject("Footsteps");
    listener = footsteps->AddComponent<VisibilityListener>();
    watched = world.CreateGameObject("Soldier");
    // The camera keeps its default pose, so z = 5 lies in front of it and the test's later z = -5
    // behind it.
    watched->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    watched->AddComponent<engine::MeshFilter>()->sharedMesh = cube;
    watched->AddComponent<engine::MeshRenderer>();
    relay = watched->AddComponent<game::SendOnVisibleMessages>();
    relay->target = engine::Ref<GameObject>(footsteps);
  }

  engine::World world;
  VisibilityListener* listener = nullptr;
  GameObject* watched = nullptr;
  game::SendOnVisibleMessages* relay = nullptr;
};

TEST_F(SendOnVisibleMessagesTest, VisibilityChangesReachTheTarget) {
  world.Step(0.1f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnBecameVisible"}));
  watched->transform()->SetPosition({0.0f, 0.0f, -5.0f});
  world.Step(0.1f);
  // Comparing the whole list also rules out repeated messages: two steps give exactly two entries,
  // in order.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnBecameVisible", "OnBecameInvisible"}));
}

TEST(SleepOnStartTest, TheBodySleepsAfterTheFirstFrameAndTheComponentSwitchesOff) {
  game::RegisterGameTypes();
  engine::World world;
  world.BeginBuild();
  GameObject* crate = world.CreateGameObject("Crate");
  crate->AddComponent<engine::SphereCollider>();
  auto* body = crate->AddComponent<engine::Rigidbody>();
  auto* sleep = crate->AddComponent<game::SleepOnStart>();
  GameObject* plain = world.CreateGameObject("Plain");
  auto* idle = plain->AddComponent<game::SleepOnStart>();
  world.EndBuild();
  // A single step must be enough, so the component has to act within the first frame.
  world.Step(0.02f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_FALSE(sleep->enabled());
  EXPECT_TRUE(idle->enabled()) << "without a body it does nothing";
}

}  // namespace
