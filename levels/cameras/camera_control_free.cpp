/*
 * Moves a free-flying debug camera once per frame, after the regular updates. LateUpdate reads
 * either the touches or the mouse into one Moves record, and Apply turns that record into
 * rotations and then a translation of the object's own transform. Nothing is carried from one
 * frame to the next except the transform itself.
 */
#include "levels/cameras/camera_control_free.h"

#include "engine/core/transform.h"
#include "levels/cameras/camera_control_impl.h"

namespace game {

void CameraControlFree::LateUpdate() {
  Moves moves;
  const auto touches = engine::Input::touches();
  // A single touch is enough to shut out mouse and wheel for the frame, even if its gesture ends
  // up moving nothing.
  if (!touches.empty()) {
    const Gesture gesture = DetectGesture(touches);
    // The values are matched to Moves by position: yaw, pitch, roll, vertical, horizontal, depth.
    // Reordering the struct's fields would silently swap the controls.
    moves = {TouchValue(yawTouch, gesture, true),
             TouchValue(pitchTouch, gesture, false),
             TouchValue(rollTouch, gesture, true),
             TouchValue(verticalTranslationTouch, gesture, false),
             TouchValue(horizontalTranslationTouch, gesture, true),
             TouchValue(depthTranslationTouch, gesture, false)};
  } else {
    moves = {MouseValue(yaw, mouseHorizontalAxisName),
             MouseValue(pitch, mouseVerticalAxisName),
             MouseValue(roll, mouseHorizontalAxisName),
             MouseValue(verticalTranslation, mouseVerticalAxisName),
             MouseValue(horizontalTranslation, mouseHorizontalAxisName),
             MouseValue(depthTranslation, mouseVerticalAxisName) + ScrollValue(scroll, scrollAxisName)};
  }
  Apply(moves);
}

void CameraControlFree::Apply(const Moves& moves) {
  engine::Transform* self = transform();
  // Yaw turns about the world's vertical so that a pitched camera still pans level; pitch and roll
  // use the camera's own axes as the earlier turns left them.
  if (moves.yaw != 0.0f) self->Rotate(engine::Vector3(0.0f, moves.yaw, 0.0f), engine::Space::World);
  if (moves.pitch != 0.0f) self->Rotate(engine::Vector3(-moves.pitch, 0.0f, 0.0f), engine::Space::Self);
  if (moves.roll != 0.0f) self->Rotate(engine::Vector3(0.0f, 0.0f, moves.roll), engine::Space::Self);
  // The order here is x, y, z, so horizontal comes before vertical, unlike in Moves. The move
  // follows the rotations and so runs along the axes they leave.
  const engine::Vector3 move(moves.horizontal, moves.vertical, moves.depth);
  if (move != engine::Vector3(0.0f)) self->Translate(move, engine::Space::Self);
}

void RegisterCameraControlFreeClass() {
  using C = CameraControlFree;
  C::RegisterSharedTypes("CameraControlFree");
  engine::ClassDB::Class<C, engine::Behaviour>("CameraControlFree")
      .Field("yaw", &C::yaw)
      .Field("pitch", &C::pitch)
      .Field("roll", &C::roll)
      .Field("verticalTranslation", &C::verticalTranslation)
      .Field("horizontalTranslation", &C::horizontalTranslation)
      .Field("depthTranslation", &C::depthTranslation)
      .Field("scroll", &C::scroll)
      .Field("mouseHorizontalAxisName", &C::mouseHorizontalAxisName)
      .Field("mouseVerticalAxisName", &C::mouseVerticalAxisName)
      .Field("scrollAxisName", &C::scrollAxisName)
      .Field("yawTouch", &C::yawTouch)
      .Field("pitchTouch", &C::pitchTouch)
      .Field("rollTouch", &C::rollTouch)
      .Field("verticalTranslationTouch", &C::verticalTranslationTouch)
      .Field("horizontalTranslationTouch", &C::horizontalTranslationTouch)
      .Field("depthTranslationTouch", &C::depthTranslationTouch);
}

}  // namespace game
