/*
 * Steps an Animation component through frames and checks the times, weights and playing flags of
 * its states together with the values written to the object. A typical test builds clips with the
 * fixture's helpers, adds them to get their states, starts or blends those states, and then calls
 * world.Step, which advances time, moves fades, starts queued plays and writes the pose. X() reads
 * the result back. Two parameterised suites cover wrap modes and layer weights from tables. The
 * frame lengths are exact binary fractions, so times add up without rounding and several checks
 * can compare for equality.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

using engine::AnimationBlendMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayMode;
using engine::QueueMode;

using AnimationTest = AnimationFixture;

// The frame is a quarter of the 0.5 s fade, so each step moves both weights by 0.125 / 0.5 = 0.25.
// Walk holds x at 0 and Run at 8, which makes x a direct reading of Run's share: 2, 4, 6 and
// finally 8.
TEST_F(AnimationTest, CrossFadeMovesBothWeightsLinearlyOverItsLength) {
  AnimationState* walk = Add(HoldX("Walk", 0.0f, 4.0f, WrapMode::Loop));
  AnimationState* run = Add(HoldX("Run", 8.0f, 4.0f, WrapMode::Loop));
  animation->Play("Walk");
  world.Step(0.125f);
  animation->CrossFade("Run", 0.5f);
  EXPECT_TRUE(run->enabled());
  EXPECT_EQ(run->weight(), 0.0f) << "a stopped state fades in from nothing";
  for (int i = 1; i <= 3; ++i) {
    world.Step(0.125f);
    EXPECT_FLOAT_EQ(run->weight(), 0.25f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(walk->weight(), 1.0f - 0.25f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(X(), 8.0f * 0.25f * static_cast<float>(i)) << "the pose blends by weight";
    EXPECT_TRUE(walk->enabled()) << "still fading out";
  }
  // The fourth frame completes the fade. Walk must now be switched off and rewound, not just left
  // at weight 0, so that a later play starts from its beginning.
  world.Step(0.125f);
  EXPECT_EQ(run->weight(), 1.0f);
  EXPECT_EQ(walk->weight(), 0.0f);
  EXPECT_FALSE(walk->enabled()) << "a faded-out state stops";
  EXPECT_EQ(walk->time(), 0.0f) << "and rewinds";
  EXPECT_FLOAT_EQ(X(), 8.0f);
}

// The speed of a fade comes from the distance still to go, not from a full 0 to 1 range. A stands
// at 0.5 when the second fade begins and has 0.5 to cover in 0.25 s, so after 0.125 s it is at
// 0.75. A fixed rate of 1 / 0.25 s would already have brought it to 1.
TEST_F(AnimationTest, ACrossFadeStartedMidFadeReachesItsTargetsInItsOwnLength) {
  AnimationState* a = Add(HoldX("A", 0.0f, 4.0f, WrapMode::Loop));
  AnimationState* b = Add(HoldX("B", 4.0f, 4.0f, WrapMode::Loop));
  animation->Play("A");
  animation->CrossFade("B", 0.5f);
  world.Step(0.25f);
  ASSERT_FLOAT_EQ(a->weight(), 0.5f);
  animation->CrossFade("A", 0.25f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(a->weight(), 0.75f);
  EXPECT_FLOAT_EQ(b->weight(), 0.25f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(a->weight(), 1.0f);
  EXPECT_FALSE(b->enabled());
}

// Idle and Aim share layer 0 while Recoil sits on layer 1. The default play mode clears only the
// layer of the state being played, whereas StopAll reaches across layers.
TEST_F(AnimationTest, PlayStopsTheOtherStatesOfItsLayerOnly) {
  AnimationState* idle = Add(HoldX("Idle", 0.0f, 2.0f, WrapMode::Loop));
  AnimationState* aim = Add(HoldX("Aim", 1.0f, 2.0f, WrapMode::Loop));
  AnimationState* recoil = Add(MakeClip("Recoil", 2.0f, WrapMode::Loop));
  recoil->SetLayer(1);
  animation->Play("Idle");
  animation->Play("Recoil");
  world.Step(0.25f);
  ASSERT_TRUE(idle->enabled());
  animation->Play("Aim");
  EXPECT_FALSE(idle->enabled());
  EXPECT_EQ(idle->time(), 0.0f);
  EXPECT_TRUE(recoil->enabled()) << "another layer";
  EXPECT_TRUE(aim->enabled());
  // Aim gets to 0.25 s before it is played a second time, so a restart would show up as time 0.
  world.Step(0.25f);
  animation->Play("Aim");
  EXPECT_EQ(aim->time(), 0.25f) << "playing a playing state goes on from where it is";
  animation->Play("Idle", PlayMode::StopAll);
  EXPECT_FALSE(recoil->enabled());
  EXPECT_FALSE(aim->enabled());
  EXPECT_TRUE(animation->IsPlaying("Idle"));
}

struct WrapCase {
  const char* name;
  WrapMode mode;
  // Local x is four times the position within the clip, so x tells where in the clip the pose was
  // taken even when the state's own time has run past the end.
  int steps;  // of 0.25 s on a 1 s clip whose local x runs from 0 to 4
  bool playing;
  float time;
  float x;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// WrapCase. With it a failure prints the name of the case instead of the raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

const WrapCase kWrapCases[] = {
    {"OnceBeforeItsEnd", WrapMode::Once, 3, true, 0.75f, 3.0f},
    {"OnceAtItsEndStopsAndRewindsHoldingTheEndPose", WrapMode::Once, 4, false, 0.0f, 4.0f},
    {"DefaultPlaysOnce", WrapMode::Default, 5, false, 0.0f, 4.0f},
    {"LoopRepeats", WrapMode::Loop, 5, true, 1.25f, 1.0f},
    {"PingPongRunsBack", WrapMode::PingPong, 5, true, 1.25f, 3.0f},
    {"PingPongTurnsAgain", WrapMode::PingPong, 9, true, 2.25f, 1.0f},
    {"ClampForeverHoldsTheEndAndStaysPlaying", WrapMode::ClampForever, 6, true, 1.5f, 4.0f},
};

// WithParamInterface adds the parameter to a fixture that already exists, so these cases get the
// same world, object and helpers as the plain tests.
class AnimationWrapTest : public AnimationFixture, public testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, StateAndPoseAfterSteps) {
  const WrapCase& c = GetParam();
  AnimationState* state = Add(RampX("Slide", 0.0f, 4.0f, 1.0f, c.mode));
  animation->Play("Slide");
  Steps(c.steps, 0.25f);
  EXPECT_EQ(state->enabled(), c.playing);
  // With a single state added, the component as a whole has to agree with that state about whether
  // anything is playing.
  EXPECT_EQ(animation->isPlaying(), c.playing);
  EXPECT_FLOAT_EQ(state->time(), c.time);
  EXPECT_FLOAT_EQ(X(), c.x);
}

// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, so new rows in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapTest, testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mode set on the clip wins over the component's wrapMode field, and a clip without one falls
// back to the field. SetWrapMode is stronger than assigning the field: it also changes the
// existing state whose clip had chosen ClampForever.
TEST_F(AnimationTest, AStateTakesItsClipsWrapModeOrTheAnimations) {
  animation->wrapMode = WrapMode::Loop;
  EXPECT_EQ(Add(MakeClip("Own", 1.0f, WrapMode::ClampForever))->wrapMode(), WrapMode::ClampForever);
  EXPECT_EQ(Add(MakeClip("Inherits", 1.0f))->wrapMode(), WrapMode::Loop);
  animation->SetWrapMode(WrapMode::PingPong);
  EXPECT_EQ(animation->GetState("Own")->wrapMode(), WrapMode::PingPong);
}

// Follows a queued copy through its whole life: waiting, started by the end of Fire, playing,
// ended and removed. The looping Breathe on layer 1 never ends, so the copy would wait forever if
// the queue looked at other layers as well.
TEST_F(AnimationTest, APlayQueuedStateStartsWhenTheOthersOfItsLayerEnd) {
  Add(HoldX("Fire", 1.0f, 0.5f));
  Add(HoldX("Reload", 2.0f, 1.0f));
  AnimationState* breathe = Add(MakeClip("Breathe", 1.0f, WrapMode::Loop));
  breathe->SetLayer(1);
  animation->Play("Breathe");
  animation->Play("Fire");
  // PlayQueued returns a separate state with a name of its own. The original Reload state stays
  // disabled throughout, and IsPlaying("Reload") becomes true only because the copy is counted
  // under its source's name.
  AnimationState* queued = animation->PlayQueued("Reload");
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->name(), "Reload - Queued Clone");
  EXPECT_TRUE(queued->isQueuedClone());
  EXPECT_TRUE(queued->isWaitingInQueue());
  EXPECT_FALSE(queued->enabled());
  EXPECT_FALSE(animation->IsPlaying("Reload"));
  EXPECT_EQ(animation->GetClipCount(), 3) << "a queued copy is no clip";

  world.Step(0.25f);
  EXPECT_FALSE(queued->enabled());
  world.Step(0.25f);  // Fire reaches its end
  EXPECT_FALSE(animation->IsPlaying("Fire"));
  EXPECT_TRUE(queued->enabled()) << "the looping state of layer 1 does not hold it back";
  EXPECT_TRUE(animation->IsPlaying("Reload")) << "a playing copy counts as its state";
  EXPECT_FALSE(animation->GetState("Reload")->enabled());
  EXPECT_FLOAT_EQ(X(), 1.0f) << "the end pose of Fire this frame";
  // The copy was enabled at time 0 during the previous step, after that frame's pose had been
  // settled by Fire. This is the first frame in which it advances and drives x.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(X(), 2.0f);
  EXPECT_FLOAT_EQ(queued->time(), 0.25f);

  // The handle is taken while the copy still exists. Once the copy has been removed the raw
  // pointer must not be used, so the later check goes through the handle.
  const engine::AnimationStateRef copy = animation->GetStateRef(queued);
  // The copy stands at 0.25 s of its 1 s. Three of these steps bring it to its end, and the fourth
  // is the evaluation that removes it.
  Steps(4, 0.25f);
  EXPECT_FALSE(animation->IsPlaying("Reload"));
  EXPECT_EQ(copy.Get(), nullptr) << "an ended copy leaves at the next evaluation";
  EXPECT_EQ(animation->GetState("Reload - Queued Clone"), nullptr);
}

// A ClampForever state stays enabled after its end, so the queue cannot wait for it to be disabled
// and has to compare its time with its length. Otherwise Pulse would never start.
TEST_F(AnimationTest, QueuedStatesChainAndAClampForeverStateAtItsEndCountsAsEnded) {
  Add(HoldX("SlideOn", 1.0f, 0.25f, WrapMode::ClampForever));
  Add(HoldX("Pulse", 2.0f, 0.25f));
  Add(HoldX("Rest", 3.0f, 0.25f));
  animation->Play("SlideOn");
  AnimationState* pulse = animation->PlayQueued("Pulse");
  AnimationState* rest = animation->PlayQueued("Rest");
  world.Step(0.125f);
  EXPECT_TRUE(animation->IsPlaying("SlideOn"));
  EXPECT_FALSE(pulse->enabled());
  world.Step(0.125f);  // SlideOn reaches its end and holds it
  EXPECT_TRUE(pulse->enabled());
  EXPECT_FALSE(animation->IsPlaying("SlideOn")) << "the queued play stops its layer";
  EXPECT_FALSE(rest->enabled()) << "waits for Pulse";
  // Pulse started at time 0 in the step before, so its 0.25 s take two more frames. Rest starts in
  // the second of them and drives x one frame later.
  Steps(2, 0.125f);
  EXPECT_TRUE(rest->enabled());
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(X(), 3.0f);
}

// One state has only one time, so it cannot play twice at once. PlayNow therefore makes a copy
// that starts at 0 while the original is at 0.5 s. StopSameLayer then ends the original, which
// shows that the copy obeys the play mode like any other state.
TEST_F(AnimationTest, PlayNowPlaysACopyAtOnceSoAClipCanOverlapItself) {
  AnimationState* shot = Add(HoldX("Shot", 1.0f, 1.0f));
  animation->Play("Shot");
  world.Step(0.5f);
  AnimationState* copy = animation->PlayQueued("Shot", QueueMode::PlayNow, PlayMode::StopSameLayer);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->enabled());
  EXPECT_EQ(copy->time(), 0.0f);
  EXPECT_FALSE(shot->enabled()) << "the copy stopped the same layer";
}

// A queued cross-fade starts early enough to finish together with the state it replaces. Fire
// lasts 1 s and the fade 0.5 s, so it begins when Fire reaches 0.5 s. After another 0.25 s both
// weights are 0.5 and x is 0.5 * 4 = 2.
TEST_F(AnimationTest, ACrossFadeQueuedStateFadesInOnceTheOthersEndWithinTheFade) {
  AnimationState* fire = Add(HoldX("Fire", 0.0f, 1.0f));
  Add(HoldX("Idle", 4.0f, 1.0f, WrapMode::Loop));
  animation->Play("Fire");
  AnimationState* idle = animation->CrossFadeQueued("Idle", 0.5f);
  world.Step(0.25f);
  EXPECT_FALSE(idle->enabled());
  world.Step(0.25f);  // Fire has 0.5 s left: the fade begins
  EXPECT_TRUE(idle->enabled());
  EXPECT_EQ(idle->weight(), 0.0f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(idle->weight(), 0.5f);
  EXPECT_FLOAT_EQ(fire->weight(), 0.5f);
  EXPECT_FLOAT_EQ(X(), 2.0f);
  world.Step(0.25f);
  EXPECT_FALSE(fire->enabled());
  EXPECT_FLOAT_EQ(X(), 4.0f);
}

// Unlike CrossFade, Blend does not fade out or stop the other states. Lean goes from 0 to 0.5 in
// 0.25 s, so one frame of 0.125 s adds 0.25, and Base keeps its weight of 1.
TEST_F(AnimationTest, BlendMovesOneStateAndLeavesTheOthers) {
  AnimationState* base = Add(HoldX("Base", 0.0f, 1.0f, WrapMode::Loop));
  AnimationState* lean = Add(HoldX("Lean", 4.0f, 1.0f, WrapMode::Loop));
  lean->SetLayer(1);
  animation->Play("Base");
  animation->Blend("Lean", 0.5f, 0.25f);
  EXPECT_EQ(lean->weight(), 0.0f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(lean->weight(), 0.25f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(lean->weight(), 0.5f);
  EXPECT_EQ(base->weight(), 1.0f);
  // Base still has weight 1, but Lean's layer is served first and leaves only half of the pose to
  // it: 0.5 * 4 + 0.5 * 0 = 2.
  EXPECT_FLOAT_EQ(X(), 2.0f) << "layer 1 takes half, layer 0 the other half";
  // A fade length of 0 must not lead to a division by zero; the target weight is simply reached by
  // the next step. Lean then contributes nothing and Base alone brings x back to 0.
  animation->Blend("Lean", 0.0f, 0.0f);
  world.Step(0.125f);
  EXPECT_TRUE(lean->enabled()) << "a blend to nothing does not stop the state";
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

// The three states hold x at 8, 0 and 4, so the blended x shows how the weight was shared out. The
// expected values follow from the weights alone, since the clips do not move.
struct LayerCase {
  const char* name;
  float upperWeight;    // layer 1, holding x at 8
  float lowerWeight;    // layer 0, holding x at 0
  float otherLowWeight; // also layer 0, holding x at 4
  float x;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

// Layer 1 takes its weight first and layer 0 shares what is left. With 0.5 above and two lower
// states of weight 1, each of those gets 0.25: 0.5 * 8 + 0.25 * 0 + 0.25 * 4 = 5. A total below 1
// is divided out, so two weights of 0.25 average 0 and 4 to 2 instead of giving 1. Weights of 3
// and 1 in one layer shrink to 0.75 and 0.25, which gives 1.
const LayerCase kLayerCases[] = {
    {"UpperLayerTakesItAll", 1.0f, 1.0f, 0.0f, 8.0f},
    {"UpperLayerTakesItsWeightFirst", 0.25f, 1.0f, 0.0f, 2.0f},
    {"LowerStatesShareTheRest", 0.5f, 1.0f, 1.0f, 5.0f},
    {"LessThanOneInAllIsAveraged", 0.0f, 0.25f, 0.25f, 2.0f},
    {"OverweightLayerIsScaledToFit", 0.0f, 3.0f, 1.0f, 1.0f},
};

class AnimationLayerTest : public AnimationFixture, public testing::WithParamInterface<LayerCase> {};

TEST_P(AnimationLayerTest, HigherLayersTakeWeightFirst) {
  const LayerCase& c = GetParam();
  AnimationState* upper = Add(HoldX("Upper", 8.0f, 1.0f, WrapMode::Loop));
  AnimationState* lower = Add(HoldX("Lower", 0.0f, 1.0f, WrapMode::Loop));
  AnimationState* other = Add(HoldX("Other", 4.0f, 1.0f, WrapMode::Loop));
  upper->SetLayer(1);
  // The states are enabled directly because Play would stop the other state of layer 0, and the
  // cases need both to contribute.
  for (AnimationState* s : {upper, lower, other}) s->SetEnabled(true);
  upper->SetWeight(c.upperWeight);
  lower->SetWeight(c.lowerWeight);
  other->SetWeight(c.otherLowWeight);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(X(), c.x);
}

INSTANTIATE_TEST_SUITE_P(Weights, AnimationLayerTest, testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bob runs from 10 to 11, so at 0.5 s it has moved 0.5 from its first key. Half of that is added
// to the 2 held by Stand, giving 2.25. Its absolute value of 10.5 must not appear in the result.
TEST_F(AnimationTest, AnAdditiveStateAddsItsChangeSinceTheFirstKey) {
  Add(HoldX("Stand", 2.0f, 1.0f, WrapMode::Loop));
  AnimationState* bob = Add(RampX("Bob", 10.0f, 11.0f, 1.0f, WrapMode::Loop));
  bob->SetLayer(1);
  bob->SetBlendMode(AnimationBlendMode::Additive);
  animation->Play("Stand");
  animation->Play("Bob");
  bob->SetWeight(0.5f);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(X(), 2.0f + 0.5f * 0.5f) << "it takes no weight from the layers below";
}

// One clip drives several kinds of target: bool, float, int, a colour channel, an enabled flag and
// transform channels. An empty path means the object that carries the Animation, and "Gun" names a
// child below it.
TEST_F(AnimationTest, CurvesDriveTransformChannelsAndReflectedFields) {
  engine::GameObject* child = world.CreateGameObject("Gun");
  child->transform()->SetParent(object->transform());
  auto* lamp = child->AddComponent<Lamp>();
  // The child starts away from 0 on all three axes, so the check on y proves that driving x alone
  // leaves its neighbours as they were.
  child->transform()->SetLocalPosition({5.0f, 6.0f, 7.0f});

  AnimationClip* clip = MakeClip("Flash", 1.0f);
  // Infinite tangents on the sides that face each other make the curve hold its first value until
  // the second key. Without them it would slope, and the flag would take values between 1 and 0.
  const auto step = [](float t, float before, float after) {
    return AnimationCurve({{0.0f, before, 0.0f, INFINITY}, {t, after, INFINITY, 0.0f}});
  };
  clip->SetCurve("", "AnimationProbe", "visible", step(0.5f, 1.0f, 0.0f));
  clip->SetCurve("", "AnimationProbe", "intensity", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
  clip->SetCurve("", "AnimationProbe", "count", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
  clip->SetCurve("", "AnimationProbe", "tint.g", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
  clip->SetCurve("Gun", "AnimationLamp", "enabled", step(0.5f, 1.0f, 0.0f));
  clip->SetCurve("Gun", "Transform", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f));
  clip->SetCurve("Gun", "Transform", "localEulerAngles.z", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 180.0f));
  Add(clip);
  animation->Play("Flash");

  world.Step(0.25f);
  EXPECT_TRUE(probe->visible);
  EXPECT_TRUE(lamp->enabled());
  EXPECT_FLOAT_EQ(probe->intensity, 0.5f);
  // 2.5 is a tie, so this also tells rounding up to 3 from rounding to even, which would give 2.
  EXPECT_EQ(probe->count, 3) << "2.5 rounds to the nearest";
  EXPECT_FLOAT_EQ(probe->tint.g, 0.75f);
  EXPECT_EQ(probe->tint.r, 1.0f) << "channels no curve drives keep their values";
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(child->transform()->localPosition().y, 6.0f);
  EXPECT_NEAR(child->transform()->localEulerAngles().z, 45.0f, 1e-3f);

  // Brings the clip to 0.75 s, past the step at 0.5 s, so both flags now read 0 while x has
  // reached 0.75 * 4 = 3.
  world.Step(0.5f);
  EXPECT_FALSE(probe->visible) << "zero is false";
  EXPECT_FALSE(lamp->enabled()) << "a behaviour's enabled flag, through SetEnabled";
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 3.0f);
}

// Four of the five curves have no usable target. Three of those failures are permanent and get a
// warning each; the missing child may still appear, so it stays silent and is tried again. The
// fifth curve shows that one bad binding does not hold up the rest.
TEST_F(AnimationTest, PropertiesThatCannotBeFoundAreLoggedOnceAndSkipped) {
  AnimationClip* clip = MakeClip("Broken", 1.0f);
  clip->SetCurve("", "AnimationProbe", "missing", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", "AnimationProbe", "label", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", "NoSuchClass", "x", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("Nobody", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4));
  Add(clip);
  animation->Play("Broken");
  // The capture starts after Play and still sees the warnings, so targets are looked up during
  // evaluation. Two frames are stepped because a single one could not show that the warnings are
  // not repeated.
  LogCapture log;
  Steps(2, 0.25f);
  EXPECT_FLOAT_EQ(X(), 2.0f) << "the good curve still plays";
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "a missing child is looked for again later, silently";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Animation.Bind(): \"missing\" of \"AnimationProbe\" at \"\" below \"Hero\" is no field of "
                           "that class; its curves are not applied"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Animation.Bind(): \"label\" of \"AnimationProbe\" at \"\" below \"Hero\" is a field of a "
                           "kind clips cannot animate; its curves are not applied"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Animation.Bind(): \"x\" of \"NoSuchClass\" at \"\" below \"Hero\" names no registered "
                           "class; its curves are not applied"));

  engine::GameObject* late = world.CreateGameObject("Nobody");
  late->transform()->SetParent(object->transform());
  // The clip has gone on to 0.75 s in the meantime, and the new child receives the value for that
  // time at once instead of starting the curve afresh.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(late->transform()->localPosition().x, 0.75f) << "found once it exists";
}

// The clip scales the object, Arm and Arm/Hand to 3. As soon as a state has a mixing transform, it
// drives only what is listed, so the object itself stays at 1. Adding the same transform again as
// recursive widens the restriction to its children, even while the state is playing.
TEST_F(AnimationTest, AMixingTransformRestrictsWhatAStateDrives) {
  engine::GameObject* arm = world.CreateGameObject("Arm");
  arm->transform()->SetParent(object->transform());
  engine::GameObject* hand = world.CreateGameObject("Hand");
  hand->transform()->SetParent(arm->transform());
  AnimationClip* clip = MakeClip("Wave", 1.0f, WrapMode::Loop);
  for (const char* path : {"", "Arm", "Arm/Hand"})
    clip->SetCurve(path, "Transform", "localScale.y", AnimationCurve::Constant(0.0f, 1.0f, 3.0f));
  AnimationState* wave = Add(clip);
  wave->AddMixingTransform(arm->transform(), false);
  animation->Play("Wave");
  world.Step(0.25f);
  EXPECT_EQ(object->transform()->localScale().y, 1.0f);
  EXPECT_EQ(arm->transform()->localScale().y, 3.0f);
  EXPECT_EQ(hand->transform()->localScale().y, 1.0f) << "not recursive";
  wave->AddMixingTransform(arm->transform(), true);
  world.Step(0.25f);
  EXPECT_EQ(hand->transform()->localScale().y, 3.0f);
}

// Sample evaluates within the call, without a frame, and leaves state time alone. The step that
// follows therefore goes from 0.5 to 0.75 s and gives x = 3; had Sample advanced time, x would be
// further along.
TEST_F(AnimationTest, SampleWritesThePoseAtOnce) {
  Add(RampX("Slide", 0.0f, 4.0f, 1.0f));
  animation->Play("Slide");
  animation->GetState("Slide")->SetTime(0.5f);
  animation->Sample();
  EXPECT_FLOAT_EQ(X(), 2.0f);
  EXPECT_EQ(animation->GetState("Slide")->time(), 0.5f) << "sampling moves nothing";
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(X(), 3.0f);
}

// Writes a state's time in LateUpdate, as real-time animation does during a pause.
class TimeWriter : public engine::Behaviour {
 public:
  // A handle rather than a pointer, because the state can disappear while this component lives on.
  // The test in LateUpdate then fails and the write is skipped.
  engine::AnimationStateRef state;
  float time = 0.0f;
  void LateUpdate() override {
    if (state) state->SetTime(time);
  }
};

// With speed 0 and time scale 0 nothing but the writer can change the state's time. The first step
// evaluates at 0 and only afterwards receives 0.5, so x follows one frame late, at 0.5 * 4 = 2.
TEST_F(AnimationTest, TimesWrittenInLateUpdateTakeEffectAtTheNextFrame) {
  AnimationState* slide = Add(RampX("Slide", 0.0f, 4.0f, 1.0f, WrapMode::ClampForever));
  animation->Play("Slide");
  slide->SetSpeed(0.0f);
  auto* writer = object->AddComponent<TimeWriter>();
  writer->state = animation->GetStateRef(slide);
  writer->time = 0.5f;
  engine::Time::SetTimeScale(0.0f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(X(), 0.0f) << "the write lands after this frame's evaluation";
  EXPECT_EQ(slide->time(), 0.5f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(X(), 2.0f) << "the next frame's evaluation uses it, even at time scale 0";
}

TEST_F(AnimationTest, ADisabledAnimationNeitherMovesNorWrites) {
  AnimationState* slide = Add(RampX("Slide", 0.0f, 4.0f, 1.0f));
  animation->Play("Slide");
  world.Step(0.25f);
  animation->SetEnabled(false);
  world.Step(0.25f);
  EXPECT_EQ(slide->time(), 0.25f);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  // Enabling continues the state from 0.25 s because this component has no default clip. With one,
  // enabling would start that clip from its beginning.
  animation->SetEnabled(true);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(X(), 2.0f);
}

TEST_F(AnimationTest, TheDefaultClipPlaysAutomaticallyWithStatesFromTheClipList) {
  AnimationClip* idle = HoldX("Idle", 1.0f, 1.0f, WrapMode::Loop);
  AnimationClip* jump = HoldX("Jump", 2.0f, 1.0f);
  engine::GameObject* enemy = world.CreateGameObject("Enemy");
  // The object is inactive while the component is set up, so clips and clip are filled in before
  // it is first enabled. That is the moment when the states are made and the default clip starts.
  enemy->SetActive(false);
  auto* enemyAnimation = enemy->AddComponent<Animation>();
  enemyAnimation->clips = {jump, idle};
  enemyAnimation->clip = idle;
  enemy->SetActive(true);
  ASSERT_EQ(enemyAnimation->GetClipCount(), 2);
  std::vector<std::string> names;
  // States are iterated in the order of the clip list, not in the order in which the clips were
  // created or by which one is the default.
  for (const AnimationState& s : *enemyAnimation) names.push_back(s.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Jump", "Idle"}));
  EXPECT_TRUE(enemyAnimation->IsPlaying("Idle"));
  world.Step(0.25f);
  EXPECT_EQ(enemy->transform()->localPosition().x, 1.0f);

  enemyAnimation->GetState("Idle")->SetTime(0.5f);
  enemy->SetActive(false);
  enemy->SetActive(true);
  EXPECT_EQ(enemyAnimation->GetState("Idle")->time(), 0.0f) << "enabling plays the default clip from its start";
}

// Assigning the clip field creates no state by itself. Play() without a name makes one on demand
// under the clip's own name, and returns false when there is no clip to use.
TEST_F(AnimationTest, PlayWithoutANameMakesAStateForTheDefaultClip) {
  EXPECT_FALSE(animation->Play()) << "no default clip";
  animation->clip = HoldX("Idle", 3.0f, 1.0f, WrapMode::Loop);
  EXPECT_TRUE(animation->Play());
  EXPECT_NE(animation->GetState("Idle"), nullptr);
  world.Step(0.25f);
  EXPECT_EQ(X(), 3.0f);
}

// One clip may back several states. The clips list holds it once, however many names use it, and
// drops it only with the last state. Removing by name takes away one state, while removing by clip
// takes away those that still use it.
TEST_F(AnimationTest, ClipsAreAddedAndRemovedByName) {
  AnimationClip* clip = HoldX("Wave", 1.0f, 1.0f);
  animation->AddClip(clip, "Hello");
  animation->AddClip(clip, "Goodbye");
  EXPECT_EQ(animation->GetClipCount(), 2);
  EXPECT_EQ((*animation)["Hello"]->clip(), clip);
  EXPECT_EQ(animation->clips.size(), 1u);
  const engine::AnimationStateRef hello = animation->GetStateRef(animation->GetState("Hello"));
  animation->RemoveClip("Hello");
  EXPECT_EQ(hello.Get(), nullptr);
  EXPECT_EQ(animation->GetClipCount(), 1);
  EXPECT_EQ(animation->clips.size(), 1u) << "Goodbye still uses the clip";
  animation->RemoveClip(clip);
  EXPECT_EQ(animation->GetClipCount(), 0);
  EXPECT_TRUE(animation->clips.empty());

  LogCapture log;
  // The refused clip leaves no half-made state behind, so the Play that follows fails by name with
  // a warning of its own.
  animation->AddClip(nullptr, "Nothing");
  EXPECT_FALSE(animation->Play("Nothing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Animation.AddClip(): no clip was given for \"Nothing\" on \"Hero\"; nothing was added"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Animation.Play(): \"Hero\" has no state named \"Nothing\"; nothing was played"));
}

// Normalised values scale with the 2 s length: 0.25 becomes 0.5 s, and a normalised speed of 2
// becomes 4. One frame of 0.125 s then adds 0.5 s, which brings the state to 1 s, half of the
// clip.
TEST_F(AnimationTest, NormalisedTimeAndSpeedFollowTheClipsLength) {
  AnimationState* s = Add(MakeClip("Two", 2.0f, WrapMode::Loop));
  s->SetNormalizedTime(0.25f);
  EXPECT_EQ(s->time(), 0.5f);
  s->SetNormalizedSpeed(2.0f);
  EXPECT_EQ(s->speed(), 4.0f);
  animation->Play("Two");
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(s->normalizedTime(), 0.5f);
  animation->Rewind("Two");
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(s->enabled()) << "a rewind keeps it playing";
}

// Without syncing, 0.375 s would take Walk to 0.375 and Run to 0.75 of their lengths. Syncing
// moves both by 0.375 / 0.75 = 0.5, so cycles of different lengths stay in step.
TEST_F(AnimationTest, SyncLayerAdvancesItsStatesAtOneNormalisedSpeed) {
  AnimationState* walk = Add(MakeClip("Walk", 1.0f, WrapMode::Loop));
  AnimationState* run = Add(MakeClip("Run", 0.5f, WrapMode::Loop));
  walk->SetEnabled(true);
  run->SetEnabled(true);
  walk->SetWeight(0.5f);
  run->SetWeight(0.5f);
  animation->SyncLayer(0);
  world.Step(0.375f);
  // Mean length 0.75 s: both move 0.5 of their length.
  EXPECT_FLOAT_EQ(walk->normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(run->normalizedTime(), 0.5f);
}

TEST_F(AnimationTest, AStateHandleReadsNullOnceItsAnimationIsGone) {
  AnimationState* s = Add(MakeClip("Any", 1.0f));
  const engine::AnimationStateRef ref = animation->GetStateRef(s);
  EXPECT_EQ(ref.Get(), s);
  EXPECT_EQ(ref.animation(), animation);
  // Destroying the object takes the component and its states with it, so from here on only the
  // handle may be asked; the pointers s and animation are stale.
  world.DestroyImmediate(object);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
}

TEST_F(AnimationTest, TheSystemForgetsDisabledAndDestroyedAnimations) {
  auto& system = world.GetOrAddSystem<engine::AnimationSystem>();
  // The fixture's own Animation is the one counted here, which is why the numbers start at 1.
  EXPECT_EQ(system.count(), 1u);
  engine::GameObject* other = world.CreateGameObject("Other");
  other->AddComponent<Animation>();
  EXPECT_EQ(system.count(), 2u);
  other->SetActive(false);
  EXPECT_EQ(system.count(), 1u);
  other->SetActive(true);
  world.Destroy(other);
  // Destroy is followed by a step before the count is read, since the removal need not have
  // happened when the call returns.
  world.Step(0.125f);
  EXPECT_EQ(system.count(), 1u);
}

}  // namespace
}  // namespace animation_test
