#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"

namespace game {

// A screen vignette scaled to the camera's aspect ratio, with a damage flash: the damage vignette
// replaces the normal one for the length of the flash clip, then the return clip plays.
class VignetteManager final : public engine::Behaviour {
 public:
  engine::Ref<engine::AnimationClip> damageAnimation;
  engine::Ref<engine::AnimationClip> returnToNormalAnimation;
  std::string vignetteDamageName = "VignetteDamage";
  std::string vignetteNormalName = "GradVignette";
  // Direct children of those names, found when created.
  engine::Ref<engine::GameObject> vignetteNormal;
  engine::Ref<engine::GameObject> vignetteDamage;
  // Local x and y scale for an aspect ratio; a curve without keys keeps that axis.
  engine::AnimationCurve aspectToX;
  engine::AnimationCurve aspectToY;
  bool enableAspectScaling = true;
  engine::Vector3 normalScale{1.0f, 1.0f, 1.0f};
  float lastAspect = 0.0f;
  // None: the main camera.
  engine::Ref<engine::Camera> Cam;

  void StartDamageSquence();
  void PopToNormal();
  void SetValues();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine DamageSequence();
};

void RegisterVignetteManagerClass();

}  // namespace game
