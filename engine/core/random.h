#pragma once

#include <cstdint>

#include "engine/core/math_types.h"

namespace engine {

// The one seedable generator (reset to seed 0 whenever a World is created).
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // A value in [0, 1], both ends included.
  [[nodiscard]] static float value();
  // A float in [min, max], both ends included.
  [[nodiscard]] static float Range(float min, float max);
  // An integer in [min, max): the upper end excluded; min when both are equal.
  [[nodiscard]] static int Range(int min, int max);
  [[nodiscard]] static Vector2 insideUnitCircle();
  [[nodiscard]] static Vector3 insideUnitSphere();
  [[nodiscard]] static Vector3 onUnitSphere();
};

}  // namespace engine
