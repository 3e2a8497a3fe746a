/*
 * Pins down the arithmetic of a float range that also offers integer bounds. A table of bounds
 * goes through both the constructor and SetMinMax, so the two ways of filling a range must agree
 * row by row. The other tests cover interpolation, clamping, steps and random picks on ranges
 * whose results are exact in binary floating point, which is why they compare with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "framework/utilities/min_max_value.h"

namespace {

using game::MinMaxValue;

struct BoundsCase {
  const char* name;
  float newMin;
  float newMax;
  float min;
  float max;
  int minInt;
  int maxInt;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c) { return out << c.name; }

// A row holds the two inputs, then the float bounds, then the integer bounds expected from them.
// For 2.5 and 3.5 the integers are 2 and 4, because a half goes to its even neighbour; rounding
// away from zero would give 3 and 4.
constexpr BoundsCase kBounds[] = {
    {"Ordered", 1.0f, 4.0f, 1.0f, 4.0f, 1, 4},
    {"AMaximumBelowTheMinimumIsRaisedToIt", 5.0f, 2.0f, 5.0f, 5.0f, 5, 5},
    {"HalvesRoundToTheEvenNeighbour", 2.5f, 3.5f, 2.5f, 3.5f, 2, 4},
    {"NegativeHalvesRoundToEvenToo", -2.5f, -1.5f, -2.5f, -1.5f, -2, -2},
    {"OtherFractionsRoundToTheNearest", 0.4f, 0.6f, 0.4f, 0.6f, 0, 1},
    {"BoundsBeyondTheIntegerRangeAreHeldAtItsEnds", -1e20f, 1e20f, -1e20f, 1e20f, std::numeric_limits<int>::min(),
     std::numeric_limits<int>::max()},
};

struct MinMaxBoundsTest : testing::TestWithParam<BoundsCase> {};

TEST_P(MinMaxBoundsTest, ConstructorAndSetterAgree) {
  const BoundsCase& c = GetParam();
  MinMaxValue made(c.newMin, c.newMax);
  MinMaxValue set;
  set.SetMinMax(c.newMin, c.newMax);
  for (const MinMaxValue& v : {made, set}) {
    EXPECT_EQ(v.Min(), c.min);
    EXPECT_EQ(v.Max(), c.max);
    EXPECT_EQ(v.MinInt(), c.minInt);
    EXPECT_EQ(v.MaxInt(), c.maxInt);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, MinMaxBoundsTest, testing::ValuesIn(kBounds),
                         [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST(MinMaxValueTest, AnEmptyRangeAnswersZeroForT) {
  // The maximum 2 is raised to 5, so the range has no width to divide by, and even 100, far above
  // it, must answer 0.
  const MinMaxValue v(5.0f, 2.0f);
  EXPECT_EQ(v.GetT(5.0f), 0.0f);
  EXPECT_EQ(v.GetT(100.0f), 0.0f);
  EXPECT_EQ(MinMaxValue().GetT(0.0f), 0.0f);
}

TEST(MinMaxValueTest, InterpolationAndPositionAreLimitedToTheRange) {
  const MinMaxValue v(2.0f, 6.0f);
  EXPECT_EQ(v.Lerp(1.5f), 6.0f);
  EXPECT_EQ(v.Lerp(-1.0f), 2.0f);
  EXPECT_EQ(v.Lerp(0.25f), 3.0f);
  EXPECT_EQ(v.GetT(7.0f), 1.0f);
  EXPECT_EQ(v.GetT(1.0f), 0.0f);
  EXPECT_EQ(v.GetT(5.0f), 0.75f);
  EXPECT_EQ(v.Clamp(7.0f), 6.0f);
  EXPECT_EQ(v.Clamp(1.0f), 2.0f);
  EXPECT_EQ(v.Clamp(3.5f), 3.5f);
  EXPECT_EQ(v.GetRange(), 4.0f);
  EXPECT_EQ(v.GetStep(8), 0.5f);
  // Eight steps over a width of 4 are 0.5 each, so step 3 lies at 2 + 3 * 0.5 = 3.5.
  EXPECT_EQ(v.GetValueForStep(8, 3), 3.5f);
}

TEST(MinMaxValueTest, TheIntegerClampUsesTheRoundedBounds) {
  // The bounds round to 2 and 8, so an integer clamp may answer a value just outside the float
  // range 2.5 to 7.5.
  const MinMaxValue v(2.5f, 7.5f);
  EXPECT_EQ(v.Clamp(1), 2);
  EXPECT_EQ(v.Clamp(9), 8);
  EXPECT_EQ(v.Clamp(5), 5);
}

TEST(MinMaxValueTest, RandomPicksStayInTheRangeAndAreRemembered) {
  engine::World world;
  engine::Random::InitState(7);
  MinMaxValue v(-1.5f, 2.5f);
  bool sawLow = false;
  bool sawHigh = false;
  // The rounded bounds are -2 and 2, which leaves five integers. With 400 draws both ends are all
  // but certain to turn up, and the fixed seed keeps the outcome repeatable.
  for (int i = 0; i < 400; ++i) {
    const float f = v.RandomRange();
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
    EXPECT_EQ(v.LastRandomValue, f);
    const int n = v.RandomRangeInt();
    EXPECT_GE(n, v.MinInt());
    EXPECT_LE(n, v.MaxInt());
    EXPECT_EQ(v.LastRandomValue, static_cast<float>(n));
    sawLow = sawLow || n == v.MinInt();
    sawHigh = sawHigh || n == v.MaxInt();
  }
  EXPECT_TRUE(sawLow && sawHigh) << "both rounded bounds can be drawn";
  MinMaxValue single(3.0f, 3.0f);
  EXPECT_EQ(single.RandomRangeInt(), 3);
}

}  // namespace
