/*
 * Calls a slow-motion zone's trigger handlers directly, without physics, and reads the result from
 * the global time scale and the controller's reference count. Both ramp times are zero in the
 * fixture, so the scale can be checked straight after a call, with no step between. One more test
 * runs a zone in a world that has no controller.
 */
#include "levels/time_control/slow_time_zone.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "levels/time_control/slow_time_controller.h"

namespace {

using engine::Time;
using game::SlowTimeController;
using game::SlowTimeZone;

struct SlowTimeZoneTest : testing::Test {
  SlowTimeZoneTest() {
    game::RegisterGameTypes();
    controller = world.CreateGameObject("SlowTime")->AddComponent<SlowTimeController>();
    zone = world.CreateGameObject("Zone")->AddComponent<SlowTimeZone>();
    zone->slowDownTime = 0.0f;
    zone->speedUpTime = 0.0f;
    world.Step(0.1f);
  }
  engine::World world;
  SlowTimeController* controller = nullptr;
  SlowTimeZone* zone = nullptr;
};

TEST_F(SlowTimeZoneTest, TimeStaysSlowWhileAnythingIsInside) {
  EXPECT_EQ(zone->slowTimeController.Get(), controller) << "taken when the zone is created";
  zone->OnTriggerEnter(nullptr);
  zone->OnTriggerEnter(nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  zone->OnTriggerExit(nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  zone->OnTriggerExit(nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // The count is already 0 here. If this exit took it to -1, the next entry would only bring it
  // back to 0.
  zone->OnTriggerExit(nullptr);
  EXPECT_EQ(controller->referenceCount, 0) << "an exit without an entry leaves no debt";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(SlowTimeZoneAloneTest, AZoneWithoutAControllerDoesNothing) {
  game::RegisterGameTypes();
  engine::World world;
  auto* zone = world.CreateGameObject("Zone")->AddComponent<SlowTimeZone>();
  zone->OnTriggerEnter(nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
