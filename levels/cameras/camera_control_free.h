#pragma once

#include "levels/cameras/camera_control.h"

namespace game {

// A debug camera that flies freely by mouse or touch gestures: turns about the world's up axis and
// its own axes, and moves along its own axes.
class CameraControlFree final : public CameraControl<CameraControlFree> {
 public:
  MouseControlConfiguration yaw{false, MouseButton::Right, {}, 1.0f};
  MouseControlConfiguration pitch{false, MouseButton::Right, {}, 1.0f};
  MouseControlConfiguration roll{false, MouseButton::Left, {}, 0.0f};
  MouseControlConfiguration verticalTranslation{false, MouseButton::Middle, {}, 2.0f};
  MouseControlConfiguration horizontalTranslation{false, MouseButton::Middle, {}, 2.0f};
  MouseControlConfiguration depthTranslation{false, MouseButton::Left, {}, 2.0f};
  MouseScrollConfiguration scroll{false, {}, 20.0f};
  TouchControlConfiguration yawTouch{false, GestureType::Swipe, 1, 1.0f};
  TouchControlConfiguration pitchTouch{false, GestureType::Swipe, 1, 1.0f};
  TouchControlConfiguration rollTouch{false, GestureType::Invalid, 0, 0.0f};
  TouchControlConfiguration verticalTranslationTouch{false, GestureType::Swipe, 2, 1.0f};
  TouchControlConfiguration horizontalTranslationTouch{false, GestureType::Swipe, 2, 1.0f};
  TouchControlConfiguration depthTranslationTouch{false, GestureType::Pinch, 2, 1.0f};

  void LateUpdate() override;

 private:
  struct Moves {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float vertical = 0.0f;
    float horizontal = 0.0f;
    float depth = 0.0f;
  };
  void Apply(const Moves& moves);
};

void RegisterCameraControlFreeClass();

}  // namespace game
