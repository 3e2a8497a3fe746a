/*
 * Checks how overlapping slow-motion requests share one time scale. The controller counts
 * requests, holds the highest target asked for while any is open, and returns to its captured
 * default when the count reaches zero. Most of this is checked by a table whose rows change
 * something, step the world by 0.1 s and compare scale, fixed step and count. Separate tests
 * follow blends over several frames, and a scene load that comes before the controller's first
 * frame. The order matters, because that first frame captures the default scale.
 */
#include "levels/time_control/slow_time_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/time/pause_game_control.h"

namespace {

using engine::Time;
using engine::World;
using game::PauseGameControl;
using game::SlowTimeController;

constexpr float kBase = 0.016f;

// What happens before a frame, then what the frame leaves.
struct Frame {
  // Runs before the step, so the three values beside it describe the state after the change and
  // one full frame.
  std::function<void(SlowTimeController&, World&)> before;
  float timeScale;
  // Instant requests leave this at 0.016, while a blend scales it by its target: with a target of
  // 0.2 it becomes 0.016 * 0.2 = 0.0032.
  float fixedDelta;
  int referenceCount;
};

// The frames run in order on one controller, so a row builds on those before it. After requests
// for 0.2 and 0.35 the count is 2 and the scale 0.35; one release leaves 0.35 with a count of 1,
// and the next brings back 1.
struct SlowCase {
  const char* name;
  std::vector<Frame> frames;
};

std::ostream& operator<<(std::ostream& out, const SlowCase& c) { return out << c.name; }

// The values are captured by copy, because the returned function is stored in the table and runs
// long after this call has ended.
auto Request(float target, float blend) {
  return [=](SlowTimeController& c, World&) { c.SetTargetTimeScale(target, blend); };
}
auto Release(float blend) {
  return [=](SlowTimeController& c, World&) { c.ReturnToDefaultTimeScale(blend, false); };
}
// Unlike Release, which gives back one request, the true flag drops the whole count at once.
auto Clear(float blend) {
  return [=](SlowTimeController& c, World&) { c.ReturnToDefaultTimeScale(blend, true); };
}
// Both changes happen before the same frame, with a first. This is how a request can arrive during
// a pause before any frame has run in it.
auto Both(std::function<void(SlowTimeController&, World&)> a, std::function<void(SlowTimeController&, World&)> b) {
  return [=](SlowTimeController& c, World& w) {
    a(c, w);
    b(c, w);
  };
}
void Nothing(SlowTimeController&, World&) {}
void Pause(SlowTimeController&, World&) { PauseGameControl::PauseStatic(); }
void Unpause(SlowTimeController&, World&) { PauseGameControl::UnpauseStatic(); }
// This merely asks for the load; its effect is looked for after the step that follows.
void LoadScene(SlowTimeController&, World& w) {
  w.RequestSceneLoad({"Next", "", 2, engine::LoadSceneMode::Single, [](World&, const engine::Scene&) {}});
}

// Every case starts with the controller's first frame, which captures scale 1 and step 0.016.
const std::vector<SlowCase> kCases = {
    {"OverlappingRequestsLiftTheTargetAndTheLastReleaseEndsThem",
     {{Nothing, 1.0f, kBase, 0},
      {Request(0.2f, 0.0f), 0.2f, kBase, 1},
      {Request(0.35f, 0.0f), 0.35f, kBase, 2},
      {Release(0.0f), 0.35f, kBase, 1},
      {Release(0.0f), 1.0f, kBase, 0}}},
    {"ADeeperRequestWhileAnotherHoldsIsIgnored",
     {{Nothing, 1.0f, kBase, 0},
      {Request(0.35f, 0.0f), 0.35f, kBase, 1},
      {Request(0.2f, 0.0f), 0.35f, kBase, 2},
      {Release(0.0f), 0.35f, kBase, 1}}},
    {"AReleaseWithoutARequestLeavesTheDefaultAndNoCount",
     {{Nothing, 1.0f, kBase, 0}, {Release(0.3f), 1.0f, kBase, 0}, {Request(0.2f, 0.0f), 0.2f, kBase, 1}}},
    {"ClearingTheCountReturnsAtOnceWhateverIsOpen",
     {{Nothing, 1.0f, kBase, 0},
      {Both(Request(0.2f, 0.0f), Request(0.35f, 0.0f)), 0.35f, kBase, 2},
      {Clear(0.0f), 1.0f, kBase, 0}}},
    {"ABlendedRequestWhilePausedTakesEffectInTheFirstFrameAfterThePause",
     {{Nothing, 1.0f, kBase, 0},
      {Both(Pause, Request(0.2f, 0.3f)), 0.0f, kBase, 1},
      {Nothing, 0.0f, kBase, 1},
      {Unpause, 0.2f, kBase * 0.2f, 1}}},
    {"AnInstantRequestWhilePausedIsWhatTheUnpauseRestores",
     {{Nothing, 1.0f, kBase, 0}, {Both(Pause, Request(0.2f, 0.0f)), 0.0f, kBase, 1}, {Unpause, 0.2f, kBase, 1}}},
    {"AReleaseBeforeTheBlendHasMovedTheScaleEndsTheBlend",
     {{Nothing, 1.0f, kBase, 0},
      {Both(Request(0.2f, 0.3f), Release(0.3f)), 1.0f, kBase, 0},
      {Nothing, 1.0f, kBase, 0}}},
    {"ASceneLoadAfterTheFirstFrameDropsEveryRequest",
     {{Nothing, 1.0f, kBase, 0}, {Both(Request(0.2f, 0.0f), Request(0.35f, 0.0f)), 0.35f, kBase, 2}, {LoadScene, 1.0f, kBase, 0}}},
};

struct SlowTimeControllerTest : testing::TestWithParam<SlowCase> {
  SlowTimeControllerTest() {
    game::RegisterGameTypes();
    // A value other than 0.016 is set before the controller exists, so finding 0.016 later shows
    // that creating it applied the base step.
    Time::SetFixedDeltaTime(0.02f);
    engine::GameObject* holder = world.CreateGameObject("SlowTime");
    // Keeps the controller alive through the scene load case, whose remaining checks read the same
    // pointer.
    world.DontDestroyOnLoad(holder);
    controller = holder->AddComponent<SlowTimeController>();
  }

  World world;
  SlowTimeController* controller = nullptr;
};

TEST_P(SlowTimeControllerTest, FrameByFrame) {
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kBase) << "creation applies the base step";
  int n = 0;
  for (const Frame& frame : GetParam().frames) {
    frame.before(*controller, world);
    world.Step(0.1f);
    // Adds the frame's position, counted from 1, to any failure below, since the rows share the
    // same check lines.
    SCOPED_TRACE(testing::Message() << "frame " << ++n);
    EXPECT_FLOAT_EQ(Time::timeScale(), frame.timeScale);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), frame.fixedDelta);
    EXPECT_EQ(controller->referenceCount, frame.referenceCount);
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, SlowTimeControllerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SlowCase>& info) { return info.param.name; });

// Reuses the set-up without a parameter, so these tests must not call GetParam.
struct SlowTimeBlendTest : SlowTimeControllerTest {};

TEST_F(SlowTimeBlendTest, ABlendRunsOnGameTimeWithTheStepAtTheTargetAndReturnsWithTheRelease) {
  world.Step(0.1f);
  controller->SetTargetTimeScale(0.2f, 0.3f);
  std::vector<float> scales;
  // The limit of 20 frames keeps a blend that never finishes from hanging the test; the check
  // after the loop then fails instead.
  for (int i = 0; i < 20 && controller->phase != SlowTimeController::Phase::None; ++i) {
    world.Step(0.1f);
    scales.push_back(Time::timeScale());
    // The fixed step goes to 0.0032 at once, while the time scale is still on its way down to 0.2.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kBase * 0.2f) << "the step follows the target from the first blend frame";
  }
  ASSERT_EQ(controller->phase, SlowTimeController::Phase::None);
  EXPECT_FLOAT_EQ(scales.back(), 0.2f);
  for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_LT(scales[i], scales[i - 1]);
  // 0.3 s of game time at a falling scale takes more than three frames of 0.1 s of real time.
  EXPECT_GT(scales.size(), 3u);

  controller->ReturnToDefaultTimeScale(0.3f, false);
  for (int i = 0; i < 20 && controller->phase != SlowTimeController::Phase::None; ++i) world.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // A blended return brings the fixed step back as well, unlike the instant one in the next test.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kBase);
}

TEST_F(SlowTimeBlendTest, AnInstantReturnLeavesTheStepWhereTheLastBlendPutIt) {
  world.Step(0.1f);
  controller->SetTargetTimeScale(0.2f, 0.3f);
  for (int i = 0; i < 20 && controller->phase != SlowTimeController::Phase::None; ++i) world.Step(0.1f);
  // With no blend to run, the scale jumps to 1 but the fixed step stays at the 0.0032 the earlier
  // blend set.
  controller->ReturnToDefaultTimeScale(0.0f, true);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kBase * 0.2f);
}

// Uses a world of its own, because the controller must be created inside the scene load and not in
// a fixture beforehand.
TEST(SlowTimeSceneLoadTest, ALoadNotificationBeforeTheFirstFrameResetsNothing) {
  game::RegisterGameTypes();
  World world;
  SlowTimeController* controller = nullptr;
  // The scene's own controller: its load notification comes after its creation, before its first
  // frame.
  world.RequestSceneLoad({"Level", "", 2, engine::LoadSceneMode::Single, [&controller](World& w, const engine::Scene&) {
                            controller = w.CreateGameObject("SlowTime")->AddComponent<SlowTimeController>();
                            // The request is instant and made during the load, so a reset by the
                            // load notification would show as a count of 0 and a scale of 1.
                            controller->SetTargetTimeScale(0.2f, 0.0f);
                          }});
  world.Step(0.1f);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(SlowTimeController::GetInstance(), controller);
  EXPECT_FALSE(controller->initialised);
  EXPECT_EQ(controller->referenceCount, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  world.Step(0.1f);
  EXPECT_TRUE(controller->initialised);
  EXPECT_FLOAT_EQ(controller->defaultTimeScale, 0.2f) << "the first frame captures the scale it finds";
}

TEST_F(SlowTimeBlendTest, TheBaseStepAppliesAtOnceOnlyWhileNoBlendRuns) {
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(SlowTimeController::OriginalFixedDeltaTime(), kBase);
  // Halves the base to 0.008, which takes effect at once because no blend is running.
  SlowTimeController::DefaultFixedDeltaTime(kBase * 0.5f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kBase * 0.5f);
  controller->SetTargetTimeScale(0.2f, 0.3f);
  world.Step(0.1f);
  // The blend set the step to 0.008 * 0.2 = 0.0016, and after one frame of 0.1 s it is still
  // running. The new base of 0.016 must therefore not reach the engine's step yet.
  SlowTimeController::DefaultFixedDeltaTime(kBase);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), kBase * 0.5f * 0.2f) << "the running blend keeps its step";
}

}  // namespace
