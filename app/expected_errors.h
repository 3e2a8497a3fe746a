#pragma once

#include <string>
#include <vector>

namespace coverfire {
// Error lines the game logs by design; they do not count against the run's exit status.
[[nodiscard]] std::vector<std::string> ExpectedErrorPrefixes();
}  // namespace coverfire
