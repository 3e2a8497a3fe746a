// Zones that count what is inside them rely on an exit for every contact that ends, whatever
// ended it: the slow-motion zone would leave the game slowed and the water would keep a body
// dragged and its entries forever.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "levels/effects/water_splash_on_contact.h"
#include "levels/time_control/slow_time_controller.h"
#include "levels/time_control/slow_time_zone.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Only MovedAway takes the body out of the volume. The others end the contact while the body still
// stands where the zones are, so the exit cannot come from movement.
enum class End { MovedAway, Deactivated, Destroyed, ColliderDisabled, LayerIgnored };

struct EndCase {
  const char* name;
  End end;
  // GoogleTest prints a parameter through this operator, so a failing case shows its name and not
  // raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }
};

const EndCase kEndCases[] = {
    {"MovedAway", End::MovedAway},
    {"Deactivated", End::Deactivated},
    {"Destroyed", End::Destroyed},
    {"ColliderDisabled", End::ColliderDisabled},
    {"LayerIgnored", End::LayerIgnored},
};

// The body takes this layer only in the LayerIgnored case; until then it collides with the zones
// as usual.
constexpr int kLayer = 9;

struct ZoneExitTest : testing::TestWithParam<EndCase> {
  ZoneExitTest() {
    game::RegisterGameTypes();
    engine::Time::SetFixedDeltaTime(0.02f);
    // Made before the zones, because a slow-motion zone takes its controller when it is created.
    world.CreateGameObject("SlowTime")->AddComponent<game::SlowTimeController>();
    world.BeginBuild();
    GameObject* zones = world.CreateGameObject("Zones");
    auto* volume = zones->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3(4.0f);
    slow = zones->AddComponent<game::SlowTimeZone>();
    slow->slowDownTime = 0.0f;
    slow->speedUpTime = 0.0f;
    water = zones->AddComponent<game::WaterSplashOnContact>();
    body = world.CreateGameObject("Bullet");
    collider = body->AddComponent<engine::SphereCollider>();
    rigidbody = body->AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity does not pull the body out of the volume before the test ends the
    // contact.
    rigidbody->isKinematic = true;
    world.EndBuild();
  }
  // The ignored pair is set through a static call, not on this world, so it is taken back for the
  // tests that follow.
  ~ZoneExitTest() override { engine::Physics::IgnoreLayerCollision(kLayer, 0, false); }

  // Enough frames for a few physics steps, also at a fifth of the speed.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.02f);
  }

  engine::World world;
  game::SlowTimeZone* slow = nullptr;
  game::WaterSplashOnContact* water = nullptr;
  GameObject* body = nullptr;
  engine::SphereCollider* collider = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
};

TEST_P(ZoneExitTest, EveryEndOfAContactBalancesTheZones) {
  // These checks prove that the body entered both zones. Without them the checks at the end would
  // also pass for a body that never touched anything.
  Frames(12);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  ASSERT_EQ(water->canSpawnListTimer.size(), 1u);
  ASSERT_FLOAT_EQ(rigidbody->drag, 3.0f);
  switch (GetParam().end) {
    case End::MovedAway: body->transform()->SetPosition({0.0f, 50.0f, 0.0f}); break;
    case End::Deactivated: body->SetActive(false); break;
    case End::Destroyed: world.Destroy(body); break;
    case End::ColliderDisabled: collider->SetEnabled(false); break;
    case End::LayerIgnored:
      engine::Physics::IgnoreLayerCollision(kLayer, 0, true);
      body->SetLayer(kLayer);
      break;
  }
  // Time still runs at a fifth here: 12 frames of 0.02 s advance the game by 0.048 s, a little
  // over two fixed steps.
  Frames(12);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(water->canSpawnListTimer.empty());
  EXPECT_TRUE(water->canSpawnListSpeed.empty());
  // The destroyed body took its rigidbody with it, so the pointer must not be read in that case.
  if (GetParam().end != End::Destroyed) {
    EXPECT_FLOAT_EQ(rigidbody->drag, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, ZoneExitTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
