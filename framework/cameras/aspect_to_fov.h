#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

// Sets its camera's field of view and orthographic size from curves over the aspect ratio.
class AspectToFOV final : public engine::Behaviour {
 public:
  // Scene data; a curve without keys is none.
  engine::AnimationCurve aspectToFOV;
  engine::AnimationCurve aspectToSize;
  float lastAspect = 0.0f;
  bool autoDisable = true;
  engine::Ref<engine::Camera> cameraRef;  // the camera on its own object, taken when first needed

  void Apply();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
};

void RegisterAspectToFOVClass();

}  // namespace game
