#pragma once

namespace game {

// A float range that scene data configures. The operations that set both bounds never leave
// `max` below `min`; the integer bounds round halves to the even neighbour.
class MinMaxValue {
 public:
  float min = 0.0f;
  float max = 0.0f;
  // The last value a random pick drew.
  float LastRandomValue = 0.0f;

  MinMaxValue() = default;
  MinMaxValue(float newMin, float newMax) { SetMinMax(newMin, newMax); }
  void SetMinMax(float newMin, float newMax);

  [[nodiscard]] float Min() const { return min; }
  [[nodiscard]] float Max() const { return max; }
  [[nodiscard]] int MinInt() const;
  [[nodiscard]] int MaxInt() const;

  // Uniform in [min, max], both ends included.
  float RandomRange();
  // Uniform over the whole numbers from MinInt to MaxInt, both included.
  int RandomRangeInt();

  [[nodiscard]] float Clamp(float value) const;
  [[nodiscard]] int Clamp(int value) const;
  // 0 for an empty range; else where the value lies in it, limited to 0..1.
  [[nodiscard]] float GetT(float value) const;
  // t is limited to 0..1 first.
  [[nodiscard]] float Lerp(float t) const;
  [[nodiscard]] float GetRange() const { return max - min; }
  [[nodiscard]] float GetStep(int steps) const;
  [[nodiscard]] float GetValueForStep(int steps, int index) const;
};

void RegisterMinMaxValueRecord();

}  // namespace game
