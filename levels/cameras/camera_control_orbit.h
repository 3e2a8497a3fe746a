#pragma once

#include "levels/cameras/camera_control.h"

namespace game {

// A debug camera that orbits the world origin by mouse or touch gestures, and moves towards or
// away from it in proportion to its distance.
class CameraControlOrbit final : public CameraControl<CameraControlOrbit> {
 public:
  MouseControlConfiguration yaw{false, MouseButton::Right, {}, 1.0f};
  MouseControlConfiguration pitch{false, MouseButton::Right, {}, 1.0f};
  MouseControlConfiguration depthTranslation{false, MouseButton::Left, {}, 2.0f};
  MouseScrollConfiguration scroll{false, {}, 20.0f};
  TouchControlConfiguration yawTouch{false, GestureType::Swipe, 1, 1.0f};
  TouchControlConfiguration pitchTouch{false, GestureType::Swipe, 1, 1.0f};
  TouchControlConfiguration depthTranslationTouch{false, GestureType::Pinch, 2, 1.0f};

  void Start() override;
  void LateUpdate() override;

 private:
  void Apply(float yawValue, float pitchValue, float depthValue, float scrollValue);
};

void RegisterCameraControlOrbitClass();

}  // namespace game
