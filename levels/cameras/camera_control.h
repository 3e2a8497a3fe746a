#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/input/touch.h"

namespace game {

// What the debug camera controllers share: each declares the same configuration records and enums
// of its own (the class table knows them under each controller's name), and both read mouse,
// wheel and touch gestures the same way. A configuration that does not act reads 0, which moves
// nothing.
template <typename Controller>
class CameraControl : public engine::Behaviour {
 public:
  enum class MouseButton : std::int32_t { Left = 0, Right = 1, Middle = 2, None = 3 };
  enum class GestureType : std::int32_t { Invalid = 0, Swipe = 1, Pinch = 2 };
  struct Modifiers {
    bool leftAlt = false;
    bool leftControl = false;
    bool leftShift = false;
  };
  struct MouseControlConfiguration {
    bool activate = false;
    MouseButton mouseButton = MouseButton::Left;
    Modifiers modifiers;
    float sensitivity = 0.0f;
  };
  struct MouseScrollConfiguration {
    bool activate = false;
    Modifiers modifiers;
    float sensitivity = 0.0f;
  };
  struct TouchControlConfiguration {
    bool activate = false;
    GestureType gesture = GestureType::Invalid;
    std::int32_t touchCount = 0;
    float sensitivity = 0.0f;
  };

  std::string mouseHorizontalAxisName = "Mouse X";
  std::string mouseVerticalAxisName = "Mouse Y";
  std::string scrollAxisName = "Mouse ScrollWheel";

  // The class table entries of the shared records and enums, under the controller's name.
  static void RegisterSharedTypes(const std::string& controller);

 protected:
  // The gesture of this frame's touches.
  struct Gesture {
    GestureType type = GestureType::Invalid;
    engine::Vector2 swipe{0.0f};
    float pinch = 0.0f;
    int touchCount = 0;
  };

  [[nodiscard]] static Gesture DetectGesture(std::span<const engine::Touch> touches);
  [[nodiscard]] static bool ModifiersMatch(const Modifiers& modifiers);
  [[nodiscard]] static float MouseValue(const MouseControlConfiguration& config, std::string_view axis);
  [[nodiscard]] static float ScrollValue(const MouseScrollConfiguration& config, std::string_view axis);
  // `horizontal`: the swipe's x (yaw, roll, horizontal moves), else its y.
  [[nodiscard]] static float TouchValue(const TouchControlConfiguration& config, const Gesture& gesture,
                                        bool horizontal);
};

}  // namespace game
