/*
 * Blends the engine's time scale between the default and a requested target, and scales the
 * physics step with it. Requests and releases pass through SetTargetTimeScale, which compares the
 * target with the present scale and starts a blend through StartBlend; Update then advances that
 * blend each frame until the phase is None again. The reference count decides when the default
 * returns. The current instance and the base physics step are shared statics, so they outlive a
 * single controller.
 */
#include "levels/time_control/slow_time_controller.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "framework/time/pause_game_control.h"

namespace game {
namespace {

struct SlowTimeStatics {
  engine::Ref<SlowTimeController> instance;
  float originalFixedDeltaTime = 0.016f;
  float defaultFixedDeltaTime = 0.016f;
};

SlowTimeStatics g_statics;
engine::ResetOnWorld reset([] { g_statics = SlowTimeStatics{}; });

}  // namespace

SlowTimeController* SlowTimeController::GetInstance() { return Live(g_statics.instance); }
float SlowTimeController::OriginalFixedDeltaTime() { return g_statics.originalFixedDeltaTime; }
float SlowTimeController::defaultFixedDeltaTime() { return g_statics.defaultFixedDeltaTime; }

void SlowTimeController::DefaultFixedDeltaTime(float step) {
  g_statics.defaultFixedDeltaTime = step;
  const SlowTimeController* controller = GetInstance();
  // During a blend only the base changes here; the next ApplyFixedDelta multiplies it by the
  // target.
  if (controller && controller->phase == Phase::None) engine::Time::SetFixedDeltaTime(step);
}

void SlowTimeController::SetTargetTimeScale(float target, float blendTime, bool countReference) {
  if (countReference) referenceCount += 1;
  const float present = engine::Time::timeScale();
  // A first request starts a slow-down if it lies below the present scale. A paused game skips
  // that comparison, since the scale for play is then held by the pause control.
  if (referenceCount == 1 && (present > target || PauseGameControl::Paused())) {
    SlowTime(target, blendTime);
    return;
  }
  // While other requests are open a deeper slow motion is ignored and a milder one lifts the target.
  if (target > timeScale) {
    // With a target of 0.2, a second request for 0.5 slows on to 0.5 if the scale is still at 0.8,
    // but speeds up to 0.5 if it has already reached 0.2.
    if (present > target) {
      SlowTime(target, blendTime);
    } else if (present < target) {
      SpeedTime(target, blendTime);
    } else if (phase != Phase::None) {
      // Released before the blend moved the scale: the blend must not carry on to the old target.
      StartBlend(target, 0.0f, Phase::None);
      ApplyFixedDelta();
    }
  }
}

void SlowTimeController::ReturnToDefaultTimeScale(float blendTime, bool clearReferenceCount) {
  if (!clearReferenceCount) {
    referenceCount -= 1;
    if (referenceCount > 0) return;
  }
  // Also catches a release without a request: a count of -1 goes back to 0, so the next request
  // still counts as the first.
  referenceCount = 0;
  // Not counted, or the return itself would hold a request and the next slow motion would be
  // treated as the second.
  SetTargetTimeScale(defaultTimeScale, blendTime, false);
}

void SlowTimeController::SlowTimeDefault() { SetTargetTimeScale(0.2f, 0.2f); }

void SlowTimeController::SpeedTimeDefault() { ReturnToDefaultTimeScale(1.5f, false); }

void SlowTimeController::SlowTime(float target, float blendTime) { StartBlend(target, blendTime, Phase::SlowDown); }

void SlowTimeController::SpeedTime(float target, float blendTime) { StartBlend(target, blendTime, Phase::SpeedUp); }

void SlowTimeController::StartBlend(float target, float blendTime, Phase blendPhase) {
  timeScale = target;
  // Applies the target at once and keeps the division below from seeing zero.
  if (blendTime <= 0.0f) {
    SetTimeScale(target);
    phase = Phase::None;
    return;
  }
  phase = blendPhase;
  initalTimeScale = engine::Time::timeScale();
  latestTime = engine::Time::time();
  inverseBlendTime = 1.0f / blendTime;
}

void SlowTimeController::SetTimeScale(float newTimeScale) {
  if (PauseGameControl::Paused()) {
    PauseGameControl::SetTimeScaleWhenPausedStatic(newTimeScale);
  } else {
    engine::Time::SetTimeScale(newTimeScale);
  }
}

void SlowTimeController::ApplyFixedDelta() const {
  // Uses the target, not the blended scale, so the step changes once per blend: a base of 0.016
  // with a target of 0.2 gives 0.0032.
  if (updateFixedDelta) engine::Time::SetFixedDeltaTime(g_statics.defaultFixedDeltaTime * timeScale);
}

void SlowTimeController::Awake() {
  g_statics.instance = engine::Ref<SlowTimeController>(this);
  // Restores the unscaled base before Start reads the engine's step back as the new base; a step
  // still scaled by an earlier slow motion would otherwise be captured.
  engine::Time::SetFixedDeltaTime(g_statics.defaultFixedDeltaTime);
  engine::World::sceneLoaded().Add(this, &SlowTimeController::OnSceneLoaded);
}

void SlowTimeController::Start() {
  defaultTimeScale = engine::Time::timeScale();
  phase = Phase::None;
  g_statics.originalFixedDeltaTime = g_statics.defaultFixedDeltaTime = engine::Time::fixedDeltaTime();
  initialised = true;
}

void SlowTimeController::Update() {
  if (PauseGameControl::Paused() || phase == Phase::None) return;
  // Going from 1 to 0.2 over 0.2 s, 0.1 s of game time gives t = 0.5 and a scale of 0.6. The clamp
  // stops a long frame from overshooting.
  const float t = std::clamp((engine::Time::time() - latestTime) * inverseBlendTime, 0.0f, 1.0f);
  SetTimeScale(initalTimeScale + (timeScale - initalTimeScale) * t);
  ApplyFixedDelta();
  const float present = engine::Time::timeScale();
  if ((phase == Phase::SlowDown && present <= timeScale) || (phase == Phase::SpeedUp && present >= timeScale)) {
    SetTimeScale(timeScale);
    phase = Phase::None;
    ApplyFixedDelta();
  }
}

// A notification that arrives before the first frame finds nothing to reset.
void SlowTimeController::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  if (!initialised) return;
  referenceCount = 0;
  SetTargetTimeScale(defaultTimeScale, 0.0f, false);
}

void SlowTimeController::OnDestroy() {
  engine::World::sceneLoaded().Remove(this, &SlowTimeController::OnSceneLoaded);
}

void RegisterSlowTimeControllerClass() {
  using S = SlowTimeController;
  engine::ClassDB::Enum<S::Phase>("SlowTimeController.Phase",
                                  {{"None", S::Phase::None}, {"SlowDown", S::Phase::SlowDown}, {"SpeedUp", S::Phase::SpeedUp}});
  // The casts pick one overload each, as the bare name SetTargetTimeScale would be ambiguous.
  engine::ClassDB::Class<S, engine::Behaviour>("SlowTimeController")
      .Field("updateFixedDelta", &S::updateFixedDelta)
      .Field("timeScale", &S::timeScale)
      .Field("referenceCount", &S::referenceCount)
      .Field("latestTime", &S::latestTime)
      .Field("defaultTimeScale", &S::defaultTimeScale)
      .Field("initalTimeScale", &S::initalTimeScale)
      .Field("phase", &S::phase)
      .Field("inverseBlendTime", &S::inverseBlendTime)
      .Field("initialised", &S::initialised)
      .Method("SetTargetTimeScale", static_cast<void (S::*)(float, float)>(&S::SetTargetTimeScale))
      .Method("SetTargetTimeScale", static_cast<void (S::*)(float, float, bool)>(&S::SetTargetTimeScale))
      .Method("ReturnToDefaultTimeScale", &S::ReturnToDefaultTimeScale)
      .Method("SlowTimeDefault", &S::SlowTimeDefault)
      .Method("SpeedTimeDefault", &S::SpeedTimeDefault)
      .Method("SlowTime", &S::SlowTime)
      .Method("SpeedTime", &S::SpeedTime)
      .Method("SetTimeScale", &S::SetTimeScale);
}

}  // namespace game
