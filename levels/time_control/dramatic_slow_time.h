#pragma once

#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "levels/cameras/temp_focus.h"
#include "levels/time_control/slow_time_controller.h"

namespace game {

// A scripted dramatic moment: a set delay after its first frame the camera frames the chosen
// objects and time slows for a moment.
class DramaticSlowTime final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> focusObjects;
  // Seconds of game time until the slow-motion request is released.
  float dramaticSlowTime = 0.7f;
  engine::Ref<engine::AnimationClip> dramaticCameraAnimation;  // optional
  // Found at post-load on the objects tagged "TempFocus" and "CameraMovement".
  engine::Ref<TempFocus> cameraTempFocus;
  engine::Ref<engine::Animation> cameraAnimation;
  engine::Ref<SlowTimeController> slowTimeController;
  float timeScaleTarget = 0.35f;
  float timeScaleBlendTime = 0.2f;
  float delay = 0.0f;
  bool dramaticDeath = false;  // scene data that nothing reads

  void SlowTime();
  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

void RegisterDramaticSlowTimeClass();

}  // namespace game
