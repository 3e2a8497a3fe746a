#include "expected_errors.h"

#include <algorithm>

namespace coverfire {

std::vector<std::string> ExpectedErrorPrefixes() {
  // Filled as the game's subsystems arrive: each entry is the start of one designed error line.
  return {};
}

bool IsExpectedError(std::string_view line) {
  const std::vector<std::string> prefixes = ExpectedErrorPrefixes();
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [line](const std::string& prefix) { return line.starts_with(prefix); });
}

}  // namespace coverfire
