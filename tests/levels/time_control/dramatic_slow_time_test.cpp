/*
 * Runs a dramatic slow-motion moment from its delay to its release and checks the partners it acts
 * on. Build places the start-up controller, the camera nodes and the moment in one world, leaving
 * the moment to find its camera partners and the slow-motion controller itself. When the delay is
 * over, the moment turns on the focus, plays the camera clip and makes a counted slow-motion
 * request, whose release is scheduled on the controller. The other tests take away the focus
 * objects or the controller to see which of those steps remain.
 */
#include "levels/time_control/dramatic_slow_time.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/follow_xyzs.h"
#include "framework/startup/initialisation_controller.h"
#include "levels/cameras/temp_focus.h"
#include "levels/time_control/slow_time_controller.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;
using game::DramaticSlowTime;
using game::SlowTimeController;

// Exact in binary, so the moment's delay of 0.25 s is exactly two frames.
constexpr float kFrame = 0.125f;

// The start-up controller, optionally the slow-motion controller, the camera rig's focus node and
// movement animation under their tags, one object to frame and the dramatic moment itself.
struct DramaticSlowTimeTest : testing::Test {
  // Must be called first in a test, as the pointers below are null until then. Tags are defined
  // before objects take them, and controller stays null when withController is false.
  void Build(bool withController, bool withFocusObject) {
    game::RegisterGameTypes();
    world.DefineTag("TempFocus");
    world.DefineTag("CameraMovement");
    world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
    if (withController) controller = world.CreateGameObject("SlowTime")->AddComponent<SlowTimeController>();
    GameObject* node = world.CreateGameObject("Focus");
    node->SetTag("TempFocus");
    follower = node->AddComponent<game::FollowXYZs>();
    follower->followWhen = game::FollowXYZs::FollowWhen::EveryFrame;
    focus = node->AddComponent<game::TempFocus>();
    GameObject* movement = world.CreateGameObject("CameraMovement");
    movement->SetTag("CameraMovement");
    cameraAnimation = movement->AddComponent<engine::Animation>();
    cameraAnimation->playAutomatically = false;
    auto* clip = world.AdoptAsset(std::make_unique<engine::AnimationClip>("Dramatic"));
    clip->SetLength(1.0f);
    // The same clip is given to the moment below, and it has to be listed here so that the
    // animation can play it.
    cameraAnimation->clips = {clip};
    GameObject* target = world.CreateGameObject("Target");
    target->transform()->SetPosition(Vector3(3.0f, 0.0f, 10.0f));
    moment = world.CreateGameObject("Moment")->AddComponent<DramaticSlowTime>();
    moment->delay = 0.25f;
    moment->dramaticCameraAnimation = clip;
    if (withFocusObject) moment->focusObjects = {target};
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  engine::World world;
  engine::LogCapture log;
  SlowTimeController* controller = nullptr;
  game::FollowXYZs* follower = nullptr;
  game::TempFocus* focus = nullptr;
  engine::Animation* cameraAnimation = nullptr;
  DramaticSlowTime* moment = nullptr;
};

TEST_F(DramaticSlowTimeTest, AfterItsDelayItFramesTheObjectsSlowsTimeAndReleasesItsRequest) {
  Build(true, true);
  Steps(2);
  EXPECT_EQ(moment->cameraTempFocus.Get(), focus) << "found at post-load";
  EXPECT_EQ(moment->cameraAnimation.Get(), cameraAnimation);
  EXPECT_EQ(controller->referenceCount, 0);
  EXPECT_FALSE(follower->enabled());

  Steps(1);  // the third frame comes the delay of 0.25 s after the first
  EXPECT_EQ(moment->slowTimeController.Get(), controller);
  EXPECT_EQ(controller->referenceCount, 1);
  EXPECT_FLOAT_EQ(controller->timeScale, 0.35f);
  EXPECT_TRUE(follower->enabled());
  EXPECT_TRUE(focus->IsInvoking("FocusOff"));
  EXPECT_TRUE(cameraAnimation->IsPlaying("Dramatic"));
  ASSERT_TRUE(controller->IsInvoking("SpeedTimeDefault")) << "the release is scheduled on the controller";

  // The release comes 0.7 s of game time later, however slow that time runs.
  const float requested = Time::time();
  while (controller->referenceCount > 0 && Time::time() < requested + 2.0f) Steps(1);
  EXPECT_EQ(controller->referenceCount, 0);
  EXPECT_GE(Time::time() - requested, 0.7f - 1e-4f);
  // A frame adds at most kFrame of game time while the scale is 1 or less, so the release must
  // come in the first frame at or past 0.7 s.
  EXPECT_LT(Time::time() - requested, 0.7f + kFrame);
  EXPECT_EQ(controller->phase, SlowTimeController::Phase::SpeedUp) << "back towards the default";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DramaticSlowTimeTest, WithoutFocusObjectsNothingHappens) {
  Build(true, false);
  // Goes three frames past the one in which the moment would otherwise act, so the idle state is
  // not just the delay.
  Steps(6);
  EXPECT_EQ(controller->referenceCount, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(follower->enabled());
  EXPECT_FALSE(cameraAnimation->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DramaticSlowTimeTest, WithoutASlowMotionControllerTheFocusStillRunsAndTheSkipIsLogged) {
  Build(false, true);
  // One frame more than the moment needs to act.
  Steps(4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "DramaticSlowTime.SlowTime(): no SlowTimeController; slow motion skipped."));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(follower->enabled());
  EXPECT_TRUE(cameraAnimation->IsPlaying("Dramatic"));
}

}  // namespace
