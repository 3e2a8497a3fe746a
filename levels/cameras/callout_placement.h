#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "framework/scene_behaviours/look_at_xyz.h"

namespace game {

// Moves a newly shown callout to a range of distances in front of the camera chosen by the
// callout's depth in the level: a callout deep in the level stays further away.
class CalloutPlacement final : public engine::Behaviour {
 public:
  bool parentToCamera = false;
  engine::Vector3 offsetAfterCorrection{0.0f};
  // Its follow object is the camera.
  engine::Ref<LookAtXYZ> lookAtComponent;
  float maxZ = 70.0f;
  float minZ = 0.0f;
  float placementMin = 45.0f;
  float placementMax = 55.0f;

  // Also run by the pool's "Start" when a callout is reused.
  void Start() override;
};

void RegisterCalloutPlacementClass();

}  // namespace game
