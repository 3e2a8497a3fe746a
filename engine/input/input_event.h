#pragma once

#include <cstdint>

#include "engine/core/math_types.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

// One change the host reports: a finger, a key or mouse button, the pointer or the wheel. The
// input system applies these at step 1 of a frame.
struct InputEvent {
  enum class Kind : std::uint8_t { Touch, Key, MousePosition, Scroll };

  Kind kind = Kind::Touch;
  // Touch: the finger.
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  // Touch and MousePosition: where; Scroll: the wheel travel.
  Vector2 position{0.0f, 0.0f};
  // A touch that ends or moves without a position keeps the one it had.
  bool hasPosition = true;
  // Key: which and whether it went down or up (mouse buttons are keys Mouse0 to Mouse6).
  KeyCode key = KeyCode::None;
  bool down = false;
};

}  // namespace engine
