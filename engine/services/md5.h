#pragma once

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes as 32 hex digits. Answers an empty text (with a logged error) only
// if the crypto library fails.
[[nodiscard]] std::string Md5Hex(std::string_view bytes, bool upperCase);

}  // namespace engine
