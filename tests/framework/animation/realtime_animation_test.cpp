/*
 * Tests RealtimeAnimation, which moves a clip by real time so that it keeps running while the game
 * is slowed or paused. Each test sets flags or the time scale, steps the world and compares the
 * state's time before and after. While real time is in use, the state's speed is 0 and the
 * component moves the time itself; when it hands back to game time, the speed is 1 again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/animation/realtime_animation.h"
#include "framework/game_types.h"
#include "framework/time/delta_realtime.h"

namespace {

using engine::Animation;
using engine::World;
using game::DeltaRealtime;
using game::RealtimeAnimation;

// A real-time clock and an object playing a looping 100 s clip "Spin" with a RealtimeAnimation.
struct RealtimeAnimationTest : testing::Test {
  // Builds the scene on request and not in a constructor, so that setUp can change the flags
  // before the first frame, and a test can also do without this scene.
  void Make(const std::function<void(RealtimeAnimation&)>& setUp = {}) {
    game::RegisterGameTypes();
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                            w.CreateGameObject("Clock")->AddComponent<DeltaRealtime>();
                            engine::GameObject* g = w.CreateGameObject("Spinner");
                            animation = g->AddComponent<Animation>();
                            auto clip = std::make_unique<engine::AnimationClip>("Spin");
                            // Long compared with steps of 0.02 s, so the loop starting over does
                            // not disturb the measured differences.
                            clip->SetLength(100.0f);
                            clip->wrapMode = engine::WrapMode::Loop;
                            animation->clip = w.AdoptAsset(std::move(clip));
                            realtime = g->AddComponent<RealtimeAnimation>();
                            // The default argument is an empty function, and calling that would
                            // throw std::bad_function_call.
                            if (setUp) setUp(*realtime);
                          }});
  }
  [[nodiscard]] engine::AnimationState* Spin() const { return animation->GetState("Spin"); }

  World world;
  Animation* animation = nullptr;
  RealtimeAnimation* realtime = nullptr;
};

TEST_F(RealtimeAnimationTest, AdvancesByRealTimeWhileTheGameIsPaused) {
  Make();
  engine::Time::SetTimeScale(0.0f);
  // The component takes over during this first step, so measuring begins after it.
  world.Step(0.02f);
  EXPECT_TRUE(realtime->usingRealTime);
  // At speed 0 the Animation adds nothing of its own, and the clip is not moved twice.
  EXPECT_FLOAT_EQ(Spin()->speed(), 0.0f);
  const float before = Spin()->time();
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  // Five steps of 0.02 s make 0.1 s, although no game time passes at scale 0.
  EXPECT_NEAR(Spin()->time() - before, 0.1f, 1e-4f);
}

TEST_F(RealtimeAnimationTest, OnlyWhenSlowSwitchesAtTheThreshold) {
  Make([](RealtimeAnimation& r) { r.realTimeOnlyWhenSlow = true; });
  world.Step(0.02f);
  EXPECT_FALSE(realtime->usingRealTime);
  EXPECT_FLOAT_EQ(Spin()->speed(), 1.0f);
  engine::Time::SetTimeScale(0.3f);
  world.Step(0.02f);
  EXPECT_TRUE(realtime->usingRealTime);
  EXPECT_FLOAT_EQ(Spin()->speed(), 0.0f);
  const float before = Spin()->time();
  world.Step(0.02f);
  // Scaled time would give 0.02 * 0.3 = 0.006 s, far outside the tolerance.
  EXPECT_NEAR(Spin()->time() - before, 0.02f, 1e-4f) << "real time, not 0.3 of it";
  engine::Time::SetTimeScale(1.0f);
  world.Step(0.02f);
  EXPECT_FALSE(realtime->usingRealTime);
  EXPECT_FLOAT_EQ(Spin()->speed(), 1.0f);
}

TEST_F(RealtimeAnimationTest, NeitherRealTimeNorSlowOnlyStandsStillUnlessGloballySynced) {
  Make([](RealtimeAnimation& r) { r.realTimeAnimation = false; });
  world.Step(0.02f);
  const float before = Spin()->time();
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(Spin()->time(), before);
  // Sync sets the time from a clock instead of adding to it, so it works with real time switched
  // off and then follows game time.
  realtime->globalSync = true;
  world.Step(0.02f);
  EXPECT_NEAR(Spin()->time(), engine::Time::time(), 1e-5f);
}

TEST_F(RealtimeAnimationTest, GlobalSyncShowsTheRealTimeSinceStartUp) {
  Make([](RealtimeAnimation& r) { r.globalSync = true; });
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  // Compared with the clock itself and not with the sum of the three steps, because sync shows an
  // absolute time.
  EXPECT_NEAR(Spin()->time(), engine::Time::realtimeSinceStartup(), 1e-5f);
}

TEST_F(RealtimeAnimationTest, WithoutAnAnimationEachFrameReportsIt) {
  game::RegisterGameTypes();
  // Builds its own scene, since Make() would add the Animation that has to be absent here.
  world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                          realtime = w.CreateGameObject("Bare")->AddComponent<RealtimeAnimation>();
                        }});
  engine::LogCapture log;
  world.Step(0.02f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RealtimeAnimation.LateUpdate(): animationStates == null on object Bare"));
  log.Clear();
  // Called directly, this method makes the same check and reports it under its own name.
  realtime->UseGameTime();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RealtimeAnimation.UseGameTime(): animationStates == null on object Bare"));
}

}  // namespace
