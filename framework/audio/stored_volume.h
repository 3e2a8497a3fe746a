#pragma once

#include <string_view>

namespace game {

// Reads a volume kept in the preference store. A stored value is outside input: one that is no
// volume from 0 to 1 is logged under the caller's prefix ("Class.Method()") and not answered.
// False when the key is absent or its value is refused.
bool ReadStoredVolume(std::string_view caller, std::string_view key, float* out);

}  // namespace game
