/*
 * Checks the real-time readings that DeltaRealtime publishes as statics: the length of the last
 * frame, a capped version of it, the time since the last level load, inverse deltas and a count of
 * physics steps. The fixture loads a scene whose clock is persistent, so it lives through the
 * loads the tests ask for. Each test feeds frames of known length through World::Step and compares
 * the readings after them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/time/delta_realtime.h"

namespace {

using engine::World;
using game::DeltaRealtime;

enum class Before { Nothing, SingleLoad, AdditiveLoad, DisableEnable };

// One frame: what happens before it, its real length, and the readings after it.
struct Row {
  Before before;
  float realDt;
  float delta;
  float capped;
  float sinceLoad;
};

struct DeltaRealtimeTest : testing::Test {
  DeltaRealtimeTest() {
    game::RegisterGameTypes();
    world.LoadFirstScene({"First", "", 0, engine::LoadSceneMode::Single, [this](World& w, const engine::Scene&) {
                            engine::GameObject* managers = w.CreateGameObject("Managers");
                            clock = managers->AddComponent<DeltaRealtime>();
                            // Without this the single-mode load in the table would destroy the
                            // clock, and the pointer used for the later disable and enable would
                            // dangle.
                            w.DontDestroyOnLoad(managers);
                          }});
  }

  // The build function is left empty, so the loaded scene brings no objects and no second clock.
  static engine::SceneLoadRequest Empty(engine::LoadSceneMode mode) { return {"Next", "", 1, mode, {}}; }

  World world;
  DeltaRealtime* clock = nullptr;
};

TEST_F(DeltaRealtimeTest, ReadingsFrameByFrameThroughLoadsAndAnEnable) {
  // Real time runs 0.02, 0.07, 0.08 and on to 0.23 in the last row. The single load falls at 0.08
  // and the additive one at 0.16, and sinceLoad counts from these points: 0.10 - 0.08 = 0.02 in
  // the fourth row, 0.19 - 0.16 = 0.03 in the seventh. Disabling and enabling zeroes the delta for
  // one step but leaves sinceLoad running, 0.22 - 0.16 = 0.06. The cap shows where frames of 0.05
  // and 0.04 read 0.0333.
  const std::vector<Row> rows = {
      // The first step measures from 0: the whole real time since start-up.
      {Before::Nothing, 0.02f, 0.02f, 0.02f, 0.02f},
      {Before::Nothing, 0.05f, 0.05f, 0.0333f, 0.07f},
      // The load at the end of the frame zeroes the delta; the step after it reads 0 again and the
      // capped delta keeps the value before.
      {Before::SingleLoad, 0.01f, 0.0f, 0.01f, 0.08f},
      {Before::Nothing, 0.02f, 0.0f, 0.01f, 0.02f},
      {Before::Nothing, 0.04f, 0.04f, 0.0333f, 0.06f},
      {Before::AdditiveLoad, 0.02f, 0.0f, 0.02f, 0.08f},
      {Before::Nothing, 0.03f, 0.0f, 0.02f, 0.03f},
      {Before::DisableEnable, 0.03f, 0.0f, 0.02f, 0.06f},
      {Before::Nothing, 0.01f, 0.01f, 0.01f, 0.07f},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    switch (r.before) {
      case Before::Nothing:
        break;
      case Before::SingleLoad:
        // Only queued here; the load happens at the end of the step below, so this row's readings
        // are taken just after it.
        world.RequestSceneLoad(Empty(engine::LoadSceneMode::Single));
        break;
      case Before::AdditiveLoad:
        world.RequestSceneLoad(Empty(engine::LoadSceneMode::Additive));
        break;
      case Before::DisableEnable:
        clock->SetEnabled(false);
        clock->SetEnabled(true);
        break;
    }
    world.Step(r.realDt);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_NEAR(DeltaRealtime::deltaRealtime(), r.delta, 1e-5f);
    EXPECT_NEAR(DeltaRealtime::deltaRealtimeCapped(), r.capped, 1e-5f);
    EXPECT_NEAR(DeltaRealtime::realtimeSinceLevelLoad(), r.sinceLoad, 1e-5f);
  }
}

// Ten steps of 0.02 and one more make 0.22. The fixture's clock runs in the same step and would
// measure 0.02, so the static reading must be the one left by the late clock.
TEST_F(DeltaRealtimeTest, AClockCreatedLateMeasuresItsFirstStepFromStartUp) {
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  world.CreateGameObject("Late")->AddComponent<DeltaRealtime>();
  world.Step(0.02f);
  EXPECT_NEAR(DeltaRealtime::deltaRealtime(), 0.22f, 1e-5f);
  EXPECT_NEAR(DeltaRealtime::deltaRealtimeCapped(), DeltaRealtime::cappedRealtDeltaMax, 1e-7f);
}

TEST_F(DeltaRealtimeTest, InversesOfTheFrameDeltaAndTheFixedStep) {
  world.Step(0.02f);
  // 1 / 0.02 = 50.
  EXPECT_NEAR(DeltaRealtime::inverseDeltaTime(), 50.0f, 1e-2f);
  EXPECT_NEAR(DeltaRealtime::inverseFixedDeltaTime(), 1.0f / engine::Time::fixedDeltaTime(), 1e-2f);
  engine::Time::SetTimeScale(0.0f);
  world.Step(0.02f);
  // At time scale 0 the frame delta is 0, and the largest float stands in for the division by it.
  EXPECT_EQ(DeltaRealtime::inverseDeltaTime(), std::numeric_limits<float>::max());
  EXPECT_NEAR(DeltaRealtime::deltaRealtime(), 0.02f, 1e-6f) << "real time runs at time scale 0";
}

TEST_F(DeltaRealtimeTest, CountsPhysicsStepsFromItsCreation) {
  // Fixed step and frame length are equal, so each frame holds one physics step and five frames
  // give 5.
  world.clock().fixedDeltaTime = 0.02;
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  EXPECT_EQ(DeltaRealtime::fixedFrameCount(), 5);
  engine::Time::SetTimeScale(0.0f);
  world.Step(0.02f);
  EXPECT_EQ(DeltaRealtime::fixedFrameCount(), 5) << "no physics step at time scale 0";
  // A value far from 0 makes the reset visible. It comes with the creation of the new component,
  // with no step in between.
  DeltaRealtime::SetFixedFrameCount(100);
  world.CreateGameObject("Second")->AddComponent<DeltaRealtime>();
  EXPECT_EQ(DeltaRealtime::fixedFrameCount(), 0);
}

}  // namespace
