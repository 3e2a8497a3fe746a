#pragma once

#include <string>
#include <string_view>

namespace game {

// Save texts are UTF-8. Bytes that form no valid UTF-8 sequence (stray continuation bytes, cut or
// overlong sequences, surrogates, code points past U+10FFFF) each become U+FFFD, as a UTF-8 decoder
// would read them; valid text comes back unchanged.
[[nodiscard]] std::string ValidUtf8(std::string_view bytes);

}  // namespace game
