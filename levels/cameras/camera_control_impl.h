/*
 * Turns mouse, wheel and touch input into signed amounts for the camera controllers. DetectGesture
 * sorts one frame's touches into a swipe, a pinch or neither, and TouchValue scales that result
 * for one configuration. MouseValue and ScrollValue do the same for an input axis, gated by
 * ModifiersMatch. These functions keep no state between frames, and being templates they must be
 * visible to the source that uses them.
 */
#pragma once

// The shared controller code, included by the two controllers' sources only.

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "levels/cameras/camera_control.h"

namespace game {

// Swipe is tried first and pinch only when it fails, so two fingers that pass as a swipe never
// count as a pinch. A lone touch that is no swipe, or three or more that disagree, gives Invalid
// with touchCount still filled in.
template <typename Controller>
typename CameraControl<Controller>::Gesture CameraControl<Controller>::DetectGesture(
    std::span<const engine::Touch> touches) {
  Gesture gesture;
  gesture.touchCount = static_cast<int>(touches.size());
  if (touches.empty()) return gesture;
  const engine::Touch& first = touches[0];
  if (first.phase == engine::TouchPhase::Moved) {
    const engine::Vector2 d0 = first.deltaPosition;
    bool together = true;
    for (const engine::Touch& touch : touches) {
      // The dot product is not normalised, so length counts as well as direction. The first touch
      // is also tested against itself and must move by about 0.55 or more. Deltas (1, 0) and (0.5,
      // 0) give 0.5 and pass; (1, 0) and (-1, 0) give -1 and fail.
      if (touch.phase != engine::TouchPhase::Moved || glm::dot(touch.deltaPosition, d0) < 0.3f) together = false;
    }
    if (together) {
      gesture.type = GestureType::Swipe;
      gesture.swipe = d0;
      return gesture;
    }
  }
  if (touches.size() == 2) {
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    const float now = glm::distance(a.position, b.position);
    // Taking each delta off its position gives where the touch was before. Touches at x 100 and
    // 300 with deltas -5 and 5 are 200 apart now and 190 before, so pinch is 10: positive when
    // spreading, negative when closing.
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    gesture.pinch = now - before;
    if (gesture.pinch != 0.0f) gesture.type = GestureType::Pinch;
  }
  return gesture;
}

// The match is exact: a modifier set to false must be up. A default Modifiers therefore matches
// only while all three keys are released, and one asking for Alt fails while Alt and Shift are
// held.
template <typename Controller>
bool CameraControl<Controller>::ModifiersMatch(const Modifiers& modifiers) {
  return engine::Input::GetKey(engine::KeyCode::LeftAlt) == modifiers.leftAlt &&
         engine::Input::GetKey(engine::KeyCode::LeftControl) == modifiers.leftControl &&
         engine::Input::GetKey(engine::KeyCode::LeftShift) == modifiers.leftShift;
}

// The button must be held for the axis to count, and the enumerator's value is passed on as the
// button number.
template <typename Controller>
float CameraControl<Controller>::MouseValue(const MouseControlConfiguration& config, std::string_view axis) {
  if (!config.activate || !engine::Input::GetMouseButton(static_cast<int>(config.mouseButton)) ||
      !ModifiersMatch(config.modifiers)) {
    return 0.0f;
  }
  return engine::Input::GetAxis(axis) * config.sensitivity;
}

// Like MouseValue but with no button to hold, so the modifiers alone can tell the wheel's uses
// apart.
template <typename Controller>
float CameraControl<Controller>::ScrollValue(const MouseScrollConfiguration& config, std::string_view axis) {
  if (!config.activate || !ModifiersMatch(config.modifiers)) return 0.0f;
  return engine::Input::GetAxis(axis) * config.sensitivity;
}

template <typename Controller>
float CameraControl<Controller>::TouchValue(const TouchControlConfiguration& config, const Gesture& gesture,
                                            bool horizontal) {
  // The number of touches must be equal, not just reached: a two-finger swipe does not drive a
  // one-finger configuration. Modifier keys play no part here.
  if (!config.activate || gesture.type == GestureType::Invalid || gesture.touchCount != config.touchCount ||
      gesture.type != config.gesture) {
    return 0.0f;
  }
  // A pinch has a single amount, so `horizontal` is ignored.
  if (gesture.type == GestureType::Pinch) return gesture.pinch * config.sensitivity;
  return config.sensitivity * (horizontal ? gesture.swipe.x : gesture.swipe.y);
}

template <typename Controller>
void CameraControl<Controller>::RegisterSharedTypes(const std::string& controller) {
  // The prefix keeps the types of the two controllers apart, as each instantiation has enums and
  // records of its own.
  engine::ClassDB::Enum<MouseButton>(controller + ".MouseButton", {{"Left", MouseButton::Left},
                                                                   {"Right", MouseButton::Right},
                                                                   {"Middle", MouseButton::Middle},
                                                                   {"None", MouseButton::None}});
  engine::ClassDB::Enum<GestureType>(
      controller + ".GestureType",
      {{"Invalid", GestureType::Invalid}, {"Swipe", GestureType::Swipe}, {"Pinch", GestureType::Pinch}});
  engine::ClassDB::Record<Modifiers>(controller + ".Modifiers")
      .Field("leftAlt", &Modifiers::leftAlt)
      .Field("leftControl", &Modifiers::leftControl)
      .Field("leftShift", &Modifiers::leftShift);
  engine::ClassDB::Record<MouseControlConfiguration>(controller + ".MouseControlConfiguration")
      .Field("activate", &MouseControlConfiguration::activate)
      .Field("mouseButton", &MouseControlConfiguration::mouseButton)
      .Field("modifiers", &MouseControlConfiguration::modifiers)
      .Field("sensitivity", &MouseControlConfiguration::sensitivity);
  engine::ClassDB::Record<MouseScrollConfiguration>(controller + ".MouseScrollConfiguration")
      .Field("activate", &MouseScrollConfiguration::activate)
      .Field("modifiers", &MouseScrollConfiguration::modifiers)
      .Field("sensitivity", &MouseScrollConfiguration::sensitivity);
  engine::ClassDB::Record<TouchControlConfiguration>(controller + ".TouchControlConfiguration")
      .Field("activate", &TouchControlConfiguration::activate)
      .Field("gesture", &TouchControlConfiguration::gesture)
      .Field("touchCount", &TouchControlConfiguration::touchCount)
      .Field("sensitivity", &TouchControlConfiguration::sensitivity);
}

}  // namespace game
