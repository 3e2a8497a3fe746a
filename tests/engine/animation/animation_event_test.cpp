/*
 * Plays clips that carry events on the fixture's object, steps the world, and compares the calls
 * its Probe recorded. An event fires when a step's evaluation carries the state's time across it.
 * Tests that need to act in the middle of a step do so through the probe's onCall, which runs
 * inside the event's own call. Stopping, rewinding, fading or deactivating then shows how firing
 * is ordered against the end of the state.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

using engine::AnimationEventParameter;
using engine::LogCapture;
using engine::LogLevel;

// Each event passes its own index as the argument, so the recorded calls tell events of one clip
// apart.
struct AnimationEventTest : AnimationFixture {
  // Event i calls Shoot(i).
  AnimationState* WithShots(const std::string& name, float length, WrapMode wrap, const std::vector<float>& times) {
    AnimationClip* clip = MakeClip(name, length, wrap);
    for (std::size_t i = 0; i < times.size(); ++i) {
      clip->AddEvent(AnimationEvent{.time = times[i],
                                    .functionName = "Shoot",
                                    .parameter = AnimationEventParameter::Int,
                                    .intParameter = static_cast<int>(i)});
    }
    return Add(clip);
  }
  // Counts exact matches of the text that Probe::Shoot records, so both formats have to stay the
  // same.
  [[nodiscard]] int Shots(int i) const { return probe->CountOf("Shoot(" + std::to_string(i) + ")"); }
};

// One run of a clip: the time covered is steps * dt * speed. The entries of fired line up with
// those of events by index.
struct CrossingCase {
  const char* name;
  WrapMode mode;
  std::vector<float> events;  // on a clip of 1 s
  float speed;
  int steps;
  float dt;
  std::vector<int> fired;  // per event
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

// The counts include both ends of the time covered. Four seconds of PingPong on a 1 s clip pass
// time 0 at 0, 2 and 4, the middle at 0.5, 1.5, 2.5 and 3.5, and the end at 1 and 3, hence {3, 4,
// 2}. Loop for 5 * 0.25 = 1.25 s meets the start at 0 and 1 and the end at 1, hence {2, 1}. At
// speed 2, four steps of 0.25 cover 2 s and cross 0.5 twice.
const CrossingCase kCrossings[] = {
    {"SmallStepsCrossOnce", WrapMode::Once, {0.5f}, 1.0f, 8, 0.125f, {1}},
    {"AnEventAtZeroFiresWhenPlayedFromZero", WrapMode::Loop, {0.0f}, 1.0f, 1, 0.125f, {1}},
    {"ALargeStepFiresEveryLoopItCrosses", WrapMode::Loop, {0.5f}, 1.0f, 1, 3.25f, {3}},
    {"ALoopWrapFiresStartAndEndOncePerCrossing", WrapMode::Loop, {0.0f, 1.0f}, 1.0f, 5, 0.25f, {2, 1}},
    {"AOnceClipFiresItsEndEvent", WrapMode::Once, {1.0f}, 1.0f, 6, 0.25f, {1}},
    {"AClampForeverEndEventFiresOnce", WrapMode::ClampForever, {1.0f}, 1.0f, 8, 0.25f, {1}},
    {"EachPingPongTurnFiresOnce", WrapMode::PingPong, {0.0f, 0.5f, 1.0f}, 1.0f, 1, 4.0f, {3, 4, 2}},
    {"SpeedScalesTheStep", WrapMode::Loop, {0.5f}, 2.0f, 4, 0.25f, {2}},
    {"AFrozenStateFiresNone", WrapMode::Loop, {0.0f, 0.5f}, 0.0f, 4, 0.25f, {0, 0}},
    {"PlayingBackwardFiresNone", WrapMode::Loop, {0.0f, 0.5f}, -1.0f, 4, 0.25f, {0, 0}},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class AnimationCrossingTest : public AnimationEventTest, public testing::WithParamInterface<CrossingCase> {};

TEST_P(AnimationCrossingTest, FiresOncePerCrossing) {
  const CrossingCase& c = GetParam();
  AnimationState* state = WithShots("Clip", 1.0f, c.mode, c.events);
  state->SetSpeed(c.speed);
  animation->Play("Clip");
  Steps(c.steps, c.dt);
  for (std::size_t i = 0; i < c.fired.size(); ++i) EXPECT_EQ(Shots(static_cast<int>(i)), c.fired[i]) << "event " << i;
}

INSTANTIATE_TEST_SUITE_P(Steps, AnimationCrossingTest, testing::ValuesIn(kCrossings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationEventTest, ATimeWrittenForwardByCodeFiresWhatItCrosses) {
  AnimationState* state = WithShots("Clip", 1.0f, WrapMode::Loop, {0.0f, 0.25f, 0.75f});
  animation->Play("Clip");
  // At speed 0 the steps move nothing, so whatever fires below comes from the written times. Even
  // the event at 0 waits until the time first moves.
  state->SetSpeed(0.0f);
  world.Step(0.125f);
  EXPECT_TRUE(probe->calls.empty()) << "frozen";
  state->SetTime(0.5f);
  world.Step(0.125f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Shoot(0)", "Shoot(1)"})) << "from its start at 0";
  // From 0.5 to 1 the state crosses 0.75 and reaches 1, which is also 0 of the next loop, so
  // events 2 and 0 fire. The write to 1.375 then crosses 1.25, event 1 in the second loop. With
  // the first two calls that makes five.
  state->SetTime(1.0f);
  world.Step(0.125f);
  EXPECT_EQ(Shots(2), 1);
  EXPECT_EQ(Shots(0), 2) << "reaching the loop's end starts the next loop";
  state->SetTime(1.375f);
  world.Step(0.125f);
  EXPECT_EQ(Shots(1), 2);
  EXPECT_EQ(probe->calls.size(), 5u);
}

TEST_F(AnimationEventTest, BackwardAndJumpingWritesFireNothingOnTheWay) {
  AnimationState* state = WithShots("Clip", 1.0f, WrapMode::Loop, {0.5f});
  animation->Play("Clip");
  // Six steps of 0.125 reach 0.75 and cross 0.5 once. After the write back to 0.25, one step
  // reaches 0.375 without firing, and two more reach 0.625 and cross it again.
  Steps(6, 0.125f);
  ASSERT_EQ(Shots(0), 1);
  state->SetTime(0.25f);
  world.Step(0.125f);
  EXPECT_EQ(Shots(0), 1) << "written backward";
  Steps(2, 0.125f);
  EXPECT_EQ(Shots(0), 2) << "its speed carries it across again";

  animation->Stop();
  state->SetTime(0.875f);
  animation->Play("Clip");
  world.Step(0.0625f);
  EXPECT_EQ(Shots(0), 2) << "written while stopped: the state starts there";

  animation->Stop("Clip");
  animation->Play("Clip");
  // Play comes first here, but no step has evaluated the state yet, so 0.75 counts as its starting
  // point and 0.5 is not crossed.
  state->SetTime(0.75f);
  world.Step(0.0625f);
  EXPECT_EQ(Shots(0), 2) << "written before its first evaluation: the state starts there";
}

TEST_F(AnimationEventTest, SampleFiresNoneAndLeavesTheCrossingToTheNextStep) {
  AnimationState* state = WithShots("Clip", 1.0f, WrapMode::Once, {0.5f});
  animation->Play("Clip");
  world.Step(0.125f);
  state->SetTime(0.75f);
  // Sample must not use up the stretch from 0.125 to 0.75, or the event at 0.5 would be lost to
  // the next step.
  animation->Sample();
  EXPECT_TRUE(probe->calls.empty());
  world.Step(0.125f);
  EXPECT_EQ(Shots(0), 1);
}

TEST_F(AnimationEventTest, TheEndEventOfAOnceClipRunsBeforeItStops) {
  WithShots("Clip", 0.5f, WrapMode::Once, {0.5f});
  bool playingDuringEvent = false;
  // Runs while the event is being delivered, the one moment at which the order of event and stop
  // can be seen. After the step the state is already off.
  probe->onCall = [&](Probe&) { playingDuringEvent = animation->IsPlaying("Clip"); };
  animation->Play("Clip");
  Steps(2, 0.25f);
  EXPECT_EQ(Shots(0), 1);
  EXPECT_TRUE(playingDuringEvent);
  EXPECT_FALSE(animation->IsPlaying("Clip"));
}

TEST_F(AnimationEventTest, AClipPlayedAgainByItsEndEventGoesOnPlaying) {
  AnimationState* state = WithShots("Clip", 0.5f, WrapMode::Once, {0.5f});
  // Rewinds at every event, so the clip starts over each time its end at 0.5 is reached. Two steps
  // of 0.25 make one pass, and four steps fire twice.
  probe->onCall = [&](Probe&) { state->SetTime(0.0f); };
  animation->Play("Clip");
  Steps(2, 0.25f);
  EXPECT_TRUE(state->enabled()) << "the handler's rewind wins over the stop at the end";
  Steps(2, 0.25f);
  EXPECT_EQ(Shots(0), 2);
}

TEST_F(AnimationEventTest, AStateFadingOutStillFiresItsEvents) {
  WithShots("Old", 1.0f, WrapMode::Loop, {0.375f});
  Add(MakeClip("New", 1.0f, WrapMode::Loop));
  animation->Play("Old");
  world.Step(0.125f);
  animation->CrossFade("New", 0.5f);
  // This brings "Old" to 0.375, exactly on its event, when 0.25 s of the 0.5 s fade have passed.
  // It is therefore still enabled.
  Steps(2, 0.125f);
  EXPECT_EQ(Shots(0), 1);
  EXPECT_TRUE(animation->GetState("Old")->enabled());
}

TEST_F(AnimationEventTest, TheEventsParameterReachesTheMethod) {
  engine::GameObject* target = world.CreateGameObject("Target");
  AnimationClip* clip = MakeClip("Clip", 1.0f);
  clip->AddEvent({.time = 0.125f, .functionName = "Shoot", .parameter = AnimationEventParameter::Int,
                  .intParameter = 7});
  clip->AddEvent({.time = 0.25f, .functionName = "Scale", .parameter = AnimationEventParameter::Float,
                  .floatParameter = 0.5f});
  clip->AddEvent({.time = 0.375f, .functionName = "Say", .parameter = AnimationEventParameter::String,
                  .stringParameter = "go"});
  clip->AddEvent({.time = 0.5f, .functionName = "Aim", .parameter = AnimationEventParameter::Object,
                  .objectReferenceParameter = target});
  clip->AddEvent({.time = 0.625f, .functionName = "Step", .parameter = AnimationEventParameter::Int,
                  .intParameter = 1});
  Add(clip);
  animation->Play("Clip");
  // A single step crosses all five events, so the list also checks that they run in time order.
  // The text "0.500000" is how std::to_string prints 0.5.
  world.Step(1.0f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Shoot(7)", "Scale(0.500000)", "Say(go)", "Aim(Target)", "Step"}))
      << "a method without a parameter answers an event with one";
}

// The probe has neither method. Both events are crossed in one step, yet just the first logs an
// error, because the second carries DontRequireReceiver.
TEST_F(AnimationEventTest, AMissingReceiverIsLoggedUnlessNoneIsRequired) {
  AnimationClip* clip = MakeClip("Clip", 1.0f);
  clip->AddEvent({.time = 0.5f, .functionName = "Nope"});
  clip->AddEvent({.time = 0.75f,
                  .functionName = "Quiet",
                  .messageOptions = engine::SendMessageOptions::DontRequireReceiver});
  Add(clip);
  animation->Play("Clip");
  LogCapture log;
  world.Step(1.0f);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Animation.Evaluate(): the event \"Nope\" at 0.5 s of the clip \"Clip\" has no receiver on "
                           "\"Hero\"; it was skipped"));
}

TEST_F(AnimationEventTest, AnObjectDeactivatedByAnEventGetsNoMoreEvents) {
  WithShots("Clip", 1.0f, WrapMode::Once, {0.25f, 0.5f});
  // The step of 1 s covers both events, so the object goes inactive between them. The one at 0.5
  // is then dropped without an error, as this is no missing receiver.
  probe->onCall = [&](Probe&) { object->SetActive(false); };
  animation->Play("Clip");
  LogCapture log;
  world.Step(1.0f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Shoot(0)"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(animation->GetState("Clip")->enabled()) << "the state still stopped at its end";
}

}  // namespace
}  // namespace animation_test
