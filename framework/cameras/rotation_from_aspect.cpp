/*
 * Turns its object to the local Euler angles that the curves give for the camera's aspect ratio.
 * Start makes the first attempt, and LateUpdate repeats it so that a late camera or a changed
 * ratio is picked up.
 */
#include "framework/cameras/rotation_from_aspect.h"

#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "framework/cameras/aspect_curves.h"

namespace game {

void RotationFromAspect::Apply() {
  engine::Camera* camera = AspectCurves::DueCamera(overrideCamera.Get(), lastAspect, valuesSet);
  if (!camera) return;
  // Works in Euler angles per axis: with keys only in aspectToY, the x and z angles read from the
  // transform are written back.
  transform()->SetLocalEulerAngles(AspectCurves::Apply(aspectToX, aspectToY, aspectToZ, lastAspect, transform()->localEulerAngles()));
  // Clearing autoDisable keeps the component running even where the ratio is fixed.
  if (AspectCurves::AspectIsFixed() && autoDisable) SetEnabled(false);
}

void RotationFromAspect::Start() { Apply(); }

void RotationFromAspect::LateUpdate() { Apply(); }

void RegisterRotationFromAspectClass() {
  engine::ClassDB::Class<RotationFromAspect, engine::Behaviour>("RotationFromAspect")
      .Field("aspectToX", &RotationFromAspect::aspectToX)
      .Field("aspectToY", &RotationFromAspect::aspectToY)
      .Field("aspectToZ", &RotationFromAspect::aspectToZ)
      .Field("autoDisable", &RotationFromAspect::autoDisable)
      .Field("lastAspect", &RotationFromAspect::lastAspect)
      .Field("overrideCamera", &RotationFromAspect::overrideCamera)
      .Field("valuesSet", &RotationFromAspect::valuesSet)
      .Method("Apply", &RotationFromAspect::Apply);
}

}  // namespace game
