/*
 * Moves its object to the local position that the curves give for the camera's aspect ratio. Start
 * and LateUpdate share Apply, which does nothing until AspectCurves::DueCamera reports a ratio to
 * use.
 */
#include "framework/cameras/position_from_aspect.h"

#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "framework/cameras/aspect_curves.h"

namespace game {

void PositionFromAspect::Apply() {
  engine::Camera* camera = AspectCurves::DueCamera(overrideCamera.Get(), lastAspect, valuesSet);
  if (!camera) return;
  // DueCamera has just stored the new ratio in lastAspect. The current position goes in as well,
  // so an axis without keys keeps its value.
  transform()->SetLocalPosition(
      AspectCurves::Apply(aspectToX, aspectToY, aspectToZ, lastAspect, transform()->localPosition()));
  // Reached only after a position was applied; while no camera exists the component stays on and
  // tries again.
  if (AspectCurves::AspectIsFixed()) SetEnabled(false);
}

void PositionFromAspect::Start() { Apply(); }

void PositionFromAspect::LateUpdate() { Apply(); }

void RegisterPositionFromAspectClass() {
  engine::ClassDB::Class<PositionFromAspect, engine::Behaviour>("PositionFromAspect")
      .Field("aspectToX", &PositionFromAspect::aspectToX)
      .Field("aspectToY", &PositionFromAspect::aspectToY)
      .Field("aspectToZ", &PositionFromAspect::aspectToZ)
      .Field("lastAspect", &PositionFromAspect::lastAspect)
      .Field("overrideCamera", &PositionFromAspect::overrideCamera)
      .Field("valuesSet", &PositionFromAspect::valuesSet)
      .Method("Apply", &PositionFromAspect::Apply);
}

}  // namespace game
