/*
 * Writes one counter value to whichever of the two displays is given; a null text mesh or digit
 * display is skipped.
 */
#include "hero/counters/counter_display.h"

#include "engine/render/text_mesh.h"
#include "ui/hud/fast_digits.h"

namespace game {

void ShowCounterValue(engine::TextMesh* hudElement, FastDigits* fastDigits, bool infinity, std::string_view text,
                      std::int32_t digitsValue) {
  if (hudElement) hudElement->text = infinity ? std::string_view("inf") : text;
  if (fastDigits && !infinity) fastDigits->SetDigits(digitsValue);
}

}  // namespace game
