/*
 * Builds AnimationCurve objects from keyframes and from the Linear, Constant and EaseInOut
 * helpers, then samples them with Evaluate inside and outside the key range. Further tests edit
 * keys by index and check that the list stays sorted, with no two keys at one time. The expected
 * values follow from Hermite segments between keys and from the wrap mode on either side of them.
 */
#include "engine/animation/animation_curve.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EmptyReadsZeroAndOneKeyReadsItsValueEverywhere) {
  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  // The key's tangents have slope 1 but play no part: with a single key there is no segment to
  // shape.
  const AnimationCurve single({Keyframe{2.0f, 7.0f, 1.0f, 1.0f}});
  EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurveTest, HermiteScalesTangentsBySegmentLength) {
  // Slope 1 at both ends of a segment two seconds long is the straight line v = t.
  const AnimationCurve line({Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, Keyframe{2.0f, 2.0f, 1.0f, 1.0f}});
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 1.5f);
  // Flat ends give the smoothstep 3p^2 - 2p^3.
  const AnimationCurve flat({Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
  // With p = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSorted) {
  const AnimationCurve curve({Keyframe{1.0f, 10.0f, 0.0f, 0.0f}, Keyframe{0.0f, 0.0f, 0.0f, 0.0f}});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.Keys()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

// An infinite tangent on either side of a segment is enough. From 0 to 1 it is the left key's
// outgoing one, from 1 to 2 the right key's incoming one. Both segments hold until the next key's
// exact time.
TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
  const AnimationCurve steps(
      {Keyframe{0.0f, 1.0f, 0.0f, kInfinity}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}, Keyframe{2.0f, 9.0f, kInfinity, 0.0f}});
  EXPECT_EQ(steps.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(steps.Evaluate(1.99f), 5.0f);
  EXPECT_EQ(steps.Evaluate(2.0f), 9.0f);
}

// One reading of the curve with the same mode set before and after its keys, so the time alone
// decides which side is tested.
struct WrapCase {
  const char* name;
  WrapMode mode;
  float time;
  float expected;
};

std::ostream& operator<<(std::ostream& out, const WrapCase& c) { return out << c.name; }

// On Linear(1, 0, 3, 2) the value is t - 1 inside the key range.
constexpr WrapCase kWrapCases[] = {
    {"DefaultHoldsFirstBefore", WrapMode::Default, 0.0f, 0.0f},
    {"OnceHoldsLastAfter", WrapMode::Once, 5.0f, 2.0f},
    {"ClampHoldsFirstBefore", WrapMode::Clamp, -4.0f, 0.0f},
    {"ClampForeverHoldsLastAfter", WrapMode::ClampForever, 50.0f, 2.0f},
    {"LoopAfter", WrapMode::Loop, 3.5f, 0.5f},
    {"LoopSeveralRangesAfter", WrapMode::Loop, 7.25f, 0.25f},
    {"LoopBefore", WrapMode::Loop, 0.5f, 1.5f},
    {"PingPongComingBack", WrapMode::PingPong, 3.5f, 1.5f},
    {"PingPongGoingAgain", WrapMode::PingPong, 5.5f, 0.5f},
    {"PingPongBefore", WrapMode::PingPong, 0.5f, 0.5f},
};

class AnimationCurveWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(AnimationCurveWrapTest, ReadsOutsideTheKeyRange) {
  AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
  curve.SetPreWrapMode(GetParam().mode);
  curve.SetPostWrapMode(GetParam().mode);
  EXPECT_NEAR(curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationCurveWrapTest, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(AnimationCurveTest, PreAndPostWrapAreIndependent) {
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  curve.SetPreWrapMode(WrapMode::Clamp);
  curve.SetPostWrapMode(WrapMode::Loop);
  // Clamping holds the first value, 0; looping would have read 0.25 here.
  EXPECT_FLOAT_EQ(curve.Evaluate(-0.75f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.75f), 0.75f);
}

// AddKey and MoveKey return the index at which the key ends up, which can differ from the one
// before. Indices held from earlier calls go stale after an edit.
TEST(AnimationCurveTest, AddMoveAndRemoveKeepKeysSorted) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 2);
  // A time that is already taken is refused with -1, and the old key keeps its value 10.
  EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.Keys()[1].value, 10.0f);

  // Moving the first key past the last re-sorts it.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{3.0f, 30.0f, 0.0f, 0.0f}), 2);
  EXPECT_EQ(curve.Keys()[0].time, 1.0f);
  // A move onto another key's time keeps the old time.
  EXPECT_EQ(curve.MoveKey(2, Keyframe{1.0f, 31.0f, 0.0f, 0.0f}), 2);
  // Only the time of the refused move is dropped; its value 31 is still applied.
  EXPECT_EQ(curve.Keys()[2].time, 3.0f);
  EXPECT_EQ(curve.Keys()[2].value, 31.0f);

  curve.RemoveKey(0);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.Keys()[0].time, 2.0f);
}

// Both ends are covered: 2 is one past the last of two keys, and -1 is below the first.
TEST(AnimationCurveTest, BadIndexIsLoggedAndChangesNothing) {
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::LogCapture log;
  curve.RemoveKey(2);
  EXPECT_EQ(curve.MoveKey(-1, Keyframe{}), -1);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "AnimationCurve.RemoveKey(): index 2 is outside the 2 keys, nothing removed"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "AnimationCurve.MoveKey(): index -1 is outside the 2 keys, nothing moved"));
}

TEST(AnimationCurveTest, HelpersShapeTheirCurves) {
  const AnimationCurve linear = AnimationCurve::Linear(0.0f, 2.0f, 4.0f, 10.0f);
  // The slope is (10 - 2) / 4 = 2, so one second in gives 2 + 2 = 4.
  EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 4.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 8.0f);

  const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
  EXPECT_FLOAT_EQ(constant.Evaluate(0.4f), 3.0f);

  // At rest at both ends: a hundredth in, it has moved by about three ten-thousandths of the way.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5.0f);
  EXPECT_NEAR(ease.Evaluate(0.01f), 0.00298f, 1e-5f);
  // By symmetry this is 10 - 0.00298.
  EXPECT_NEAR(ease.Evaluate(0.99f), 9.99702f, 1e-4f);

  // Start and end coincide, which leaves no segment to take a slope over. The result is one key
  // with the start value, 5.
  const AnimationCurve instant = AnimationCurve::Linear(2.0f, 5.0f, 2.0f, 9.0f);
  ASSERT_EQ(instant.length(), 1);
  EXPECT_EQ(instant.Evaluate(3.0f), 5.0f);
}

}  // namespace
