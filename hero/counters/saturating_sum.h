#pragma once

#include <cstdint>
#include <limits>

namespace game {

// Scores and counts stop at the 32-bit limits instead of overflowing, as the statistics file
// stores an unlimited counter as the largest 32-bit integer.
[[nodiscard]] constexpr std::int32_t SaturatingSum(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace game
