/*
 * Marks an input record as processed through a single handler, registered under five message names
 * so that down, up, moved, stationary and tapped input are treated alike; a null record is
 * ignored.
 */
#include "ui/controls/ui_block_input.h"

#include "engine/core/class_db.h"
#include "ui/elements/ui_element_input_data.h"

namespace game {

void UIBlockInput::Claim(UIElementInputData* input) {
  if (input) input->processed = true;
}

void RegisterUIBlockInputClass() {
  engine::ClassDB::Class<UIBlockInput, engine::Behaviour>("UIBlockInput")
      .Method("OnInputDown", &UIBlockInput::Claim)
      .Method("OnInputUp", &UIBlockInput::Claim)
      .Method("OnInputMoved", &UIBlockInput::Claim)
      .Method("OnInputStationary", &UIBlockInput::Claim)
      .Method("OnInputTapped", &UIBlockInput::Claim);
}

}  // namespace game
