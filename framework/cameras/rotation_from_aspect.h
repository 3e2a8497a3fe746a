#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

// Sets its object's local rotation from curves over the camera's aspect ratio, per axis.
class RotationFromAspect final : public engine::Behaviour {
 public:
  // Scene data; a curve without keys is none.
  engine::AnimationCurve aspectToX;
  engine::AnimationCurve aspectToY;
  engine::AnimationCurve aspectToZ;
  bool autoDisable = true;
  float lastAspect = 0.0f;
  engine::Ref<engine::Camera> overrideCamera;  // empty: the main camera
  bool valuesSet = false;

  void Apply();

  void Start() override;
  void LateUpdate() override;
};

void RegisterRotationFromAspectClass();

}  // namespace game
