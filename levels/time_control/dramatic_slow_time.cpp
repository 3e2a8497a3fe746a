/*
 * Runs a one-shot dramatic moment once a level has started. Awake signs up for the post-load
 * message, which finds the camera parts by tag, and Start schedules SlowTime after the delay.
 * SlowTime then drives three independent effects: a temporary camera focus, a counted slow-motion
 * request with its delayed release, and an optional camera clip. A missing camera part or
 * controller drops its own effect and leaves the others running.
 */
#include "levels/time_control/dramatic_slow_time.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {

void DramaticSlowTime::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &DramaticSlowTime::OnPostLoad);
}

void DramaticSlowTime::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &DramaticSlowTime::OnPostLoad);
}

void DramaticSlowTime::OnPostLoad() {
  cameraAnimation = engine::Ref<engine::Animation>(TaggedComponent<engine::Animation>("CameraMovement"));
  cameraTempFocus = engine::Ref<TempFocus>(TaggedComponent<TempFocus>("TempFocus"));
}

void DramaticSlowTime::Start() { Invoke("SlowTime", delay); }

void DramaticSlowTime::SlowTime() {
  slowTimeController = engine::Ref<SlowTimeController>(SlowTimeController::GetInstance());
  // An empty list cancels the whole moment, slow motion and camera clip included, and not just the
  // focus.
  if (focusObjects.empty()) return;
  if (TempFocus* focus = Live(cameraTempFocus)) {
    focus->StartTempFocus(2.0f, 0.4f, focusObjects);
  } else {
    engine::Log::Warning("DramaticSlowTime.SlowTime(): no TempFocus on an object tagged TempFocus; focus skipped.");
  }
  if (SlowTimeController* controller = Live(slowTimeController)) {
    controller->SetTargetTimeScale(timeScaleTarget, timeScaleBlendTime);
    // Pairs with the counted request made just above: SpeedTimeDefault gives back one request, so
    // dropping this call would leave the count raised and time slow. The wait is scheduled on the
    // controller, not on this object.
    controller->Invoke("SpeedTimeDefault", dramaticSlowTime);
  } else {
    engine::Log::Warning("DramaticSlowTime.SlowTime(): no SlowTimeController; slow motion skipped.");
  }
  const engine::AnimationClip* clip = dramaticCameraAnimation.Get();
  engine::Animation* camera = Live(cameraAnimation);
  if (clip && camera) camera->CrossFade(clip->name());
}

void RegisterDramaticSlowTimeClass() {
  using D = DramaticSlowTime;
  engine::ClassDB::Class<D, engine::Behaviour>("DramaticSlowTime")
      .Field("focusObjects", &D::focusObjects)
      .Field("dramaticSlowTime", &D::dramaticSlowTime)
      .Field("dramaticCameraAnimation", &D::dramaticCameraAnimation)
      .Field("cameraTempFocus", &D::cameraTempFocus)
      .Field("cameraAnimation", &D::cameraAnimation)
      .Field("slowTimeController", &D::slowTimeController)
      .Field("timeScaleTarget", &D::timeScaleTarget)
      .Field("timeScaleBlendTime", &D::timeScaleBlendTime)
      .Field("delay", &D::delay)
      .Field("dramaticDeath", &D::dramaticDeath)
      .Method("SlowTime", &D::SlowTime)
      .Method("OnPostLoad", &D::OnPostLoad);
}

}  // namespace game
