/*
 * Implements a float range with clamping, interpolation, stepping and random picks. The integer
 * operations round the float bounds afresh on each call, so they follow direct changes to min and
 * max. Both random picks also record their result in LastRandomValue, and the registration
 * function at the end exposes only the two bounds by name.
 */
#include "framework/utilities/min_max_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/random.h"

namespace game {
namespace {

// Halves to even; values beyond the int range (or not numbers) are held at its ends.
int RoundToEven(float value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(value));
  // Converting a double outside the int range is undefined, so the ends are tested first, in
  // double, which holds both int limits exactly.
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

}  // namespace

void MinMaxValue::SetMinMax(float newMin, float newMax) {
  min = newMin;
  // A maximum below the minimum is raised to it: SetMinMax(5, 2) gives the range 5 to 5.
  max = std::max(newMin, newMax);
}

int MinMaxValue::MinInt() const { return RoundToEven(min); }
int MinMaxValue::MaxInt() const { return RoundToEven(max); }

float MinMaxValue::RandomRange() {
  LastRandomValue = engine::Random::Range(min, max);
  return LastRandomValue;
}

// Bounds 0.5 and 2.5 round to 0 and 2, so the call is Range(0, 3) and the pick is 0, 1 or 2. At
// the largest int, high + 1 would overflow, hence the other branch.
int MinMaxValue::RandomRangeInt() {
  const int low = MinInt();
  const int high = MaxInt();
  // The engine's integer range excludes its upper end.
  const int picked = high < std::numeric_limits<int>::max() ? engine::Random::Range(low, high + 1)
                                                             : engine::Random::Range(low, high);
  LastRandomValue = static_cast<float>(picked);
  return picked;
}

float MinMaxValue::Clamp(float value) const {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int MinMaxValue::Clamp(int value) const {
  const int low = MinInt();
  const int high = MaxInt();
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

float MinMaxValue::GetT(float value) const {
  // An empty range would otherwise divide by zero.
  if (min == max) return 0.0f;
  return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

float MinMaxValue::Lerp(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return min + t * (max - min);
}

float MinMaxValue::GetStep(int steps) const { return (max - min) / static_cast<float>(steps); }

// The index is not limited to the range: from 0 to 10 in 4 steps, index 3 gives 7.5 and index 5
// gives 12.5.
float MinMaxValue::GetValueForStep(int steps, int index) const {
  return min + (max - min) / static_cast<float>(steps) * static_cast<float>(index);
}

void RegisterMinMaxValueRecord() {
  engine::ClassDB::Record<MinMaxValue>("MinMaxValue").Field("min", &MinMaxValue::min).Field("max", &MinMaxValue::max);
}

}  // namespace game

