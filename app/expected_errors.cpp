#include "expected_errors.h"

namespace coverfire {

std::vector<std::string> ExpectedErrorPrefixes() {
  // Filled as the game's subsystems arrive: each entry is the start of one designed error line.
  return {};
}

}  // namespace coverfire
