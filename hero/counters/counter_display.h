#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class TextMesh;
}

namespace game {

class FastDigits;

// The display refresh both counter kinds share: the text becomes "inf" while infinity is set,
// else `text`; the digit display shows `digitsValue` and is left as it was while infinity is set.
void ShowCounterValue(engine::TextMesh* hudElement, FastDigits* fastDigits, bool infinity, std::string_view text,
                      std::int32_t digitsValue);

}  // namespace game
