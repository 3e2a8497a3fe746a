/*
 * Circles a debug camera round the world origin. Start turns it to face the origin, and LateUpdate
 * then feeds either touch or mouse values to Apply, which rotates first and changes the distance
 * afterwards. The transform holds all the state, so each frame continues from the position and
 * facing the last one left.
 */
#include "levels/cameras/camera_control_orbit.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "levels/cameras/camera_control_impl.h"

namespace game {

namespace {
const engine::Vector3 kOrigin{0.0f};
const engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void CameraControlOrbit::Start() { transform()->LookAt(kOrigin); }

void CameraControlOrbit::LateUpdate() {
  const auto touches = engine::Input::touches();
  if (!touches.empty()) {
    const Gesture gesture = DetectGesture(touches);
    // Touch has no counterpart to the wheel, so the scroll amount is 0.
    Apply(TouchValue(yawTouch, gesture, true), TouchValue(pitchTouch, gesture, false),
          TouchValue(depthTranslationTouch, gesture, false), 0.0f);
    return;
  }
  Apply(MouseValue(yaw, mouseHorizontalAxisName), MouseValue(pitch, mouseVerticalAxisName),
        MouseValue(depthTranslation, mouseVerticalAxisName), ScrollValue(scroll, scrollAxisName));
}

void CameraControlOrbit::Apply(float yawValue, float pitchValue, float depthValue, float scrollValue) {
  engine::Transform* self = transform();
  if (yawValue != 0.0f) self->RotateAround(kOrigin, kUp, yawValue);
  // right() is read after the yaw, so the pitch axis already belongs to the turned camera.
  if (pitchValue != 0.0f) self->RotateAround(kOrigin, self->right(), -pitchValue);
  // Each depth move is in proportion to the distance it starts from.
  for (const float value : {depthValue, scrollValue}) {
    // The length is read anew for each value, so the steps compound: facing the origin from 10
    // away, a depth of 0.1 moves to 9 and a scroll of 0.1 then moves to 8.1.
    if (value != 0.0f) self->SetPosition(self->position() + self->forward() * (value * glm::length(self->position())));
  }
}

void RegisterCameraControlOrbitClass() {
  using C = CameraControlOrbit;
  C::RegisterSharedTypes("CameraControlOrbit");
  engine::ClassDB::Class<C, engine::Behaviour>("CameraControlOrbit")
      .Field("yaw", &C::yaw)
      .Field("pitch", &C::pitch)
      .Field("depthTranslation", &C::depthTranslation)
      .Field("scroll", &C::scroll)
      .Field("mouseHorizontalAxisName", &C::mouseHorizontalAxisName)
      .Field("mouseVerticalAxisName", &C::mouseVerticalAxisName)
      .Field("scrollAxisName", &C::scrollAxisName)
      .Field("yawTouch", &C::yawTouch)
      .Field("pitchTouch", &C::pitchTouch)
      .Field("depthTranslationTouch", &C::depthTranslationTouch);
}

}  // namespace game
