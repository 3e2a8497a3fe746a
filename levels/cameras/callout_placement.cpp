/*
 * Places a callout once, in Start, along the view direction of its look-at component, at a
 * distance interpolated from the callout's own z.
 */
#include "levels/cameras/callout_placement.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"

namespace game {

void CalloutPlacement::Start() {
  if (!enabled()) return;
  engine::Transform* self = transform();
  // Equal bounds would divide by zero, so they give 0. With the defaults, z 35 gives t 0.5 and a
  // distance of 50; z beyond 70 stays at 55.
  const float t = minZ == maxZ ? 0.0f : std::clamp((self->position().z - minZ) / (maxZ - minZ), 0.0f, 1.0f);
  LookAtXYZ* look = Live(lookAtComponent);
  if (!look) return;
  look->Start();
  engine::Transform* camera = Live(look->followObject);
  if (!camera) return;
  if (parentToCamera) self->SetParent(camera);
  // The turn comes before forward() is read below, so the callout lies along the new direction.
  look->LookAt();
  const float distance = placementMin + t * (placementMax - placementMin);
  self->SetPosition(camera->position() + look->transform()->forward() * distance + offsetAfterCorrection);
}

void RegisterCalloutPlacementClass() {
  using C = CalloutPlacement;
  engine::ClassDB::Class<C, engine::Behaviour>("CalloutPlacement")
      .Field("parentToCamera", &C::parentToCamera)
      .Field("offsetAfterCorrection", &C::offsetAfterCorrection)
      .Field("lookAtComponent", &C::lookAtComponent)
      .Field("maxZ", &C::maxZ)
      .Field("minZ", &C::minZ)
      .Field("placementMin", &C::placementMin)
      .Field("placementMax", &C::placementMax);
}

}  // namespace game
