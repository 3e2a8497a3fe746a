#pragma once

#include <span>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

// The current world's input as game code reads it (see InputSystem). Everything reads the state
// taken at step 1 of this frame; without an input system nothing is down and nothing moves.
//
// Named axes:
//  - "Shoot": 1 while the primary mouse button is held, else 0;
//  - "Jump": 1 while Space is held, else 0;
//  - "Mouse X", "Mouse Y": the pointer's travel this frame in pixels, times 0.1;
//  - "Mouse ScrollWheel": the wheel's vertical travel this frame, times 0.1;
//  - "Scroll": the wheel's vertical travel this frame as the host reports it.
// GetAxis reads the same as GetAxisRaw: the common engine moves its button axes at 1000 per
// second, so they reach the raw value within any frame longer than a millisecond, and it does not
// smooth the mouse axes. An unknown name logs an error once per name and reads 0.
class Input {
 public:
  [[nodiscard]] static int touchCount();
  // A touch of this frame, in the order the fingers went down; an index out of range is logged
  // and answers an empty touch.
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static std::span<const Touch> touches();
  [[nodiscard]] static bool touchSupported();
  [[nodiscard]] static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Pixels, (0, 0) at the bottom left; z is 0.
  [[nodiscard]] static Vector3 mousePosition();
  [[nodiscard]] static bool mousePresent();
  [[nodiscard]] static Vector2 mouseScrollDelta();
  // Buttons 0 (primary) to 6; another number is logged and reads false.
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);

  [[nodiscard]] static bool GetKey(KeyCode key);
  // True for the whole frame in which the key went down (or up).
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  // Any key or mouse button held; any went down this frame.
  [[nodiscard]] static bool anyKey();
  [[nodiscard]] static bool anyKeyDown();

  [[nodiscard]] static float GetAxis(std::string_view axisName);
  [[nodiscard]] static float GetAxisRaw(std::string_view axisName);
};

}  // namespace engine
