#include "ui/register_ui_types.h"

#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"

namespace game {

void RegisterUITypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // HUD widgets.
  RegisterFastDigitClass();
  RegisterFastDigitsClass();
}

}  // namespace game
