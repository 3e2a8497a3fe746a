#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/type_desc.h"

namespace engine {

// The values an integer field can hold, from its C++ type as the class table describes it.
struct IntegerRange {
  bool isUnsigned = false;
  std::int64_t min = 0;
  std::uint64_t max = 0;
};

inline IntegerRange IntegerRangeOf(const TypeDesc& type) {
  // The Itanium names of the unsigned built-in types (char follows the platform).
  const std::string_view n = type.cppName;
  const bool isUnsigned = n == "h" || n == "t" || n == "j" || n == "m" || n == "y" || n == "Ds" || n == "Di" ||
                          (n == "c" && !std::numeric_limits<char>::is_signed);
  const std::size_t bits = type.size >= 8 ? 64 : type.size * 8;
  IntegerRange range;
  range.isUnsigned = isUnsigned;
  if (isUnsigned) {
    range.max = bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << bits) - 1;
  } else if (bits == 64) {
    range.min = std::numeric_limits<std::int64_t>::min();
    range.max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  } else {
    range.min = -(std::int64_t{1} << (bits - 1));
    range.max = (std::uint64_t{1} << (bits - 1)) - 1;
  }
  return range;
}

}  // namespace engine
