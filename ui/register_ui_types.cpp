#include "ui/register_ui_types.h"

#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"
#include "ui/text/stretchy_bubble_background.h"
#include "ui/text/text_mesh_extra.h"

namespace game {

void RegisterUITypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // HUD widgets.
  RegisterFastDigitClass();
  RegisterFastDigitsClass();
  // Text fitting and backgrounds.
  RegisterStretchyBubbleBackgroundClass();
  RegisterTextMeshExtraClass();
}

}  // namespace game
