/*
 * Stateless helpers for the on-screen part of a death; a missing camera, controller, animation,
 * clip or focus skips that effect instead of failing.
 */
#include "levels/enemies/dramatic_death.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "levels/cameras/temp_focus.h"
#include "levels/time_control/slow_time_controller.h"

namespace game::dramatic_death {
namespace {

const engine::Name kSpeedTimeDefault("SpeedTimeDefault");
constexpr float kFocusTime = 2.0f;
constexpr float kFocusBlend = 0.4f;

}  // namespace

// Depth is ignored, so a passing result does not prove that the point lies in front of the camera.
bool StrictlyInView(const engine::Camera* camera, const engine::Vector3& point) {
  if (!camera) return false;
  const engine::Vector3 view = camera->WorldToViewportPoint(point);
  return view.x > 0.0f && view.x < 1.0f && view.y > 0.0f && view.y < 1.0f;
}

void SlowTime(SlowTimeController* controller, float target, float blendTime, float holdTime, const char* owner) {
  if (!controller) {
    engine::Log::Warning("{}.OnKill(): no slow-time controller; the dramatic death is not slowed.", owner);
    return;
  }
  controller->SetTargetTimeScale(target, blendTime);
  // The hold counts from this call, not from the end of the blend, so holdTime has to include the
  // blend-in.
  controller->Invoke(kSpeedTimeDefault, holdTime);
}

void PlayCameraClip(engine::Animation* cameraAnimation, engine::AnimationClip* clip) {
  if (!cameraAnimation || !clip) return;
  // CrossFade plays by name, so the clip needs a state first; a state already using that name is
  // played as it is.
  if (!cameraAnimation->GetState(clip->name())) cameraAnimation->AddClip(clip, clip->name());
  cameraAnimation->CrossFade(clip->name());
}

void Focus(TempFocus* focus, std::span<const engine::Ref<engine::GameObject>> targets) {
  if (focus) focus->StartTempFocus(kFocusTime, kFocusBlend, targets);
}

}  // namespace game::dramatic_death
