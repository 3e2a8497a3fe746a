/*
 * Drives the blend coroutines one fixed frame at a time and checks where a transform stands
 * afterwards. A runner on its own object starts a blend, whose first step happens inside the
 * StartCoroutine call, and world.Step supplies the later ones. In the timed local-position tests
 * one frame at normal speed covers one unit, so the expected position is simply the number of
 * steps taken.
 */
#include "levels/level_objects/blend_position.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math_utils.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::BlendPosition;

constexpr float kFrame = 1.0f / 60.0f;

// The component a caller starts its blends on.
class Runner final : public engine::Behaviour {};

struct BlendPositionTest : testing::Test {
  BlendPositionTest() {
    game::RegisterGameTypes();
    runner = world.CreateGameObject("Runner")->AddComponent<Runner>();
    parent = world.CreateGameObject("Parent")->transform();
    // The parent stands 100 units away so that local and world positions differ. SetParent with
    // false keeps the local values, which puts the subject at world x = 100.
    parent->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    subject = world.CreateGameObject("Subject")->transform();
    subject->SetParent(parent, false);
    // One frame is run first so that the first blend step, taken inside StartCoroutine, has a
    // frame time to move by.
    world.Step(kFrame);
  }

  engine::World world;
  Runner* runner = nullptr;
  engine::Transform* parent = nullptr;
  engine::Transform* subject = nullptr;
};

TEST_F(BlendPositionTest, ATimeOfZeroJumpsInTheStartingCall) {
  const Quaternion turned = engine::EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f));
  const engine::RoutineHandle local =
      runner->StartCoroutine(BlendPosition::BlendNodeToTargetLocal(subject, Vector3(1.0f, 2.0f, 3.0f), turned, 0.0f));
  EXPECT_FALSE(local.IsRunning());
  EXPECT_EQ(subject->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(glm::dot(subject->localRotation(), turned), 1.0f, 1e-5f);

  // A negative time jumps just as zero does. The target is a world position, so x becomes 5 in
  // spite of the parent at 100.
  runner->StartCoroutine(BlendPosition::BlendNodeToTargetWorld(subject, Vector3(5.0f, 0.0f, 0.0f), turned, -1.0f));
  EXPECT_NEAR(subject->position().x, 5.0f, 1e-4f);
}

// Half a second at 1/60: the first step (in the starting call) moves by one frame's share, the
// 30th step writes the target, the 31st ends the routine without writing.
TEST_F(BlendPositionTest, HalfASecondReachesTheTargetAtTheThirtiethStepAndEndsAtTheNext) {
  const engine::RoutineHandle blend =
      runner->StartCoroutine(BlendPosition::BlendNodeToTargetLocalPosition(subject, Vector3(30.0f, 0.0f, 0.0f), 0.5f));
  EXPECT_NEAR(subject->localPosition().x, 1.0f, 1e-4f);
  for (int step = 2; step <= 29; ++step) {
    world.Step(kFrame);
    EXPECT_NEAR(subject->localPosition().x, static_cast<float>(step), 1e-3f) << "step " << step;
  }
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(subject->localPosition().x, 30.0f);
  EXPECT_TRUE(blend.IsRunning());
  subject->SetLocalPosition(Vector3(-7.0f, 0.0f, 0.0f));
  world.Step(kFrame);
  EXPECT_FALSE(blend.IsRunning());
  EXPECT_EQ(subject->localPosition().x, -7.0f) << "the last step writes nothing";
}

TEST_F(BlendPositionTest, ASubjectMovedMeanwhileIsStillBlendedFromTheRecordedStart) {
  // 60 units in one second is one unit a frame, so the second step gives 2. A blend that added to
  // the current position would stand near 501.
  runner->StartCoroutine(BlendPosition::BlendNodeToTargetLocalPosition(subject, Vector3(60.0f, 0.0f, 0.0f), 1.0f));
  subject->SetLocalPosition(Vector3(500.0f, 0.0f, 0.0f));
  world.Step(kFrame);
  EXPECT_NEAR(subject->localPosition().x, 2.0f, 1e-3f);
}

TEST_F(BlendPositionTest, WorldBlendsMovePositionAndRotationInWorldSpace) {
  const Quaternion turned = engine::EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f));
  runner->StartCoroutine(BlendPosition::BlendNodeToTargetWorld(subject, Vector3(0.0f, 10.0f, 0.0f), turned, 0.1f));
  for (int i = 0; i < 8; ++i) world.Step(kFrame);
  EXPECT_NEAR(subject->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(subject->position().y, 10.0f, 1e-3f);
  // A quaternion and its negative are the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::abs(glm::dot(subject->rotation(), turned)), 1.0f, 1e-5f);
  // Half way, the rotation is half way too.
  subject->SetPositionAndRotation(Vector3(0.0f), glm::identity<Quaternion>());
  // The time comes to one second, or 60 steps. The starting call takes one and the loop 29, so
  // half of the 90 degrees is done.
  runner->StartCoroutine(BlendPosition::BlendNodeToTargetWorld(subject, Vector3(0.0f), turned, 2.0f * 30.0f * kFrame));
  for (int i = 0; i < 29; ++i) world.Step(kFrame);
  EXPECT_NEAR(subject->eulerAngles().y, 45.0f, 0.1f);
}

TEST_F(BlendPositionTest, TheBlendStandsStillAtTimeScaleZeroAndEndsWhenItsRunnerStops) {
  const engine::RoutineHandle blend =
      runner->StartCoroutine(BlendPosition::BlendNodeToTargetLocalPosition(subject, Vector3(60.0f, 0.0f, 0.0f), 1.0f));
  // The blend runs in scaled time: at scale 0 the position stays at 1, and one frame at 0.5 adds
  // half a unit, giving 1.5.
  engine::Time::SetTimeScale(0.0f);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_NEAR(subject->localPosition().x, 1.0f, 1e-3f);
  engine::Time::SetTimeScale(0.5f);
  world.Step(kFrame);
  EXPECT_NEAR(subject->localPosition().x, 1.5f, 1e-3f);
  // Back at full speed, a blend still running would move to 2.5, so the final 1.5 shows that the
  // stop held it. The scale is global and must not leak into later tests.
  engine::Time::SetTimeScale(1.0f);
  runner->StopAllCoroutines();
  world.Step(kFrame);
  EXPECT_FALSE(blend.IsRunning());
  EXPECT_NEAR(subject->localPosition().x, 1.5f, 1e-3f);
}

TEST_F(BlendPositionTest, ARoutineWhoseSubjectIsDestroyedEnds) {
  const engine::RoutineHandle blend =
      runner->StartCoroutine(BlendPosition::BlendNodeToTargetLocalPosition(subject, Vector3(60.0f, 0.0f, 0.0f), 1.0f));
  // The runner sits on another object and stays alive, so the routine has to end because its
  // subject is gone, not because its owner is.
  world.Destroy(subject->gameObject());
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_FALSE(blend.IsRunning());
}

}  // namespace
