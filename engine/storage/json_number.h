#pragma once

#include <nlohmann/json.hpp>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// A float as JSON should carry it: the double of its shortest decimal form, so that a file reads
// "0.1" rather than "0.10000000149011612", and reads back as the same float. Where that double
// would not come back exactly, the float's own value is kept instead.
inline double JsonFloat(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  const auto read = std::from_chars(text, written.ptr, shortest);
  const bool exact = written.ec == std::errc() && read.ec == std::errc() && std::fabs(shortest) <= FLT_MAX &&
                     static_cast<float>(shortest) == value;
  return exact ? shortest : static_cast<double>(value);
}

// The value of a JSON integer, or none when it is beyond 32 bits.
inline std::optional<std::int32_t> Int32FromJson(const nlohmann::json& integer) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  if (integer.is_number_unsigned()) {
    const auto number = integer.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<std::int32_t>(number);
  }
  const auto number = integer.get<std::int64_t>();
  if (number < kMin || number > kMax) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// The value of a JSON number with a fraction or exponent, or none when it is beyond the float range.
inline std::optional<float> FloatFromJson(const nlohmann::json& number) {
  const auto value = number.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace engine
