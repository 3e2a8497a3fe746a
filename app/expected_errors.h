#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coverfire {
// Error lines the game logs by design; they do not count against the run's exit status.
[[nodiscard]] std::vector<std::string> ExpectedErrorPrefixes();
// Whether an error line is one of those.
[[nodiscard]] bool IsExpectedError(std::string_view line);
}  // namespace coverfire
