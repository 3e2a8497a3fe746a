/*
 * Registers the key names, then the touch phases and touch record.
 */
#include "engine/input/register_input_types.h"

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

void RegisterInputTypes() {
  RegisterKeyCode();
  RegisterTouchTypes();
}

}  // namespace engine
