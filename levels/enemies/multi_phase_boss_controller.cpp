/*
 * Drives a boss through a list of phases along one main clip. StartSpawn shows the object and
 * Spawn plays the clip; StartPhase then changes phase and either freezes the clip or times the end
 * loop, and OnKill sets a frozen clip going again once the phase reports its goals dead.
 * StartPhase and OnKill cancel what is pending before they schedule, so one PlayEndLoop at most is
 * waiting.
 */
#include "levels/enemies/multi_phase_boss_controller.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"
#include "levels/enemies/boss_phase.h"

namespace game {

void MultiPhaseBossController::Awake() {
  for (const engine::Ref<BossPhase>& ref : phases)
    if (BossPhase* phase = Live(ref)) phase->Initialise(gameObject());
  if (!animationNode.IsSet()) animationNode = GetComponent<engine::Animation>();
  if (engine::Animation* node = Live(animationNode)) {
    // Both clips are added up front under their own names, because Play, CrossFade and GetState
    // address them by name.
    for (const engine::Ref<engine::AnimationClip>* ref : {&mainAnimation, &endLoopingAnimation}) {
      engine::AnimationClip* clip = Live(*ref);
      if (clip && !node->GetState(clip->name())) node->AddClip(clip, clip->name());
    }
  }
  // Comes last, so the setup above runs while the object is still active.
  gameObject()->SetActive(false);
}

void MultiPhaseBossController::StartSpawn() {
  gameObject()->SetActive(true);
  Invoke("Spawn", 0.0f);
}

void MultiPhaseBossController::Spawn() {
  engine::Animation* node = Live(animationNode);
  const engine::AnimationClip* clip = Live(mainAnimation);
  if (node && clip) node->Play(clip->name());
}

void MultiPhaseBossController::StartPhase(std::int32_t newPhase) {
  // Cancelled ahead of the range check, so an index outside the list still drops a pending call
  // while currentPhase stays as it was.
  CancelInvoke();
  // A negative index is as far out of the list as one past its end.
  if (newPhase < 0 || newPhase >= static_cast<std::int32_t>(phases.size())) return;
  // The outgoing phase has to end before currentPhase changes, since CurrentPhase looks it up by
  // that index. Starting the running phase again ends it first.
  if (BossPhase* current = CurrentPhase(); current && current->IsPhaseActive()) current->EndPhase();
  currentPhase = newPhase;
  BossPhase* phase = CurrentPhase();
  const bool freeze = phase && phase->StartPhase();
  // A frozen clip no longer advances, so no end loop is timed here; OnKill does that on release.
  // If the main clip isn't playing, a freezing phase is scheduled like any other.
  if (freeze && MainPlaying()) {
    MainState()->SetSpeed(0.0f);
    return;
  }
  ScheduleEndLoop();
}

// Leaves currentPhase alone and drops a waiting PlayEndLoop; a later StartPhase or OnKill times a
// new one.
void MultiPhaseBossController::EndPhase() {
  CancelInvoke();
  if (BossPhase* phase = CurrentPhase()) phase->EndPhase();
}

void MultiPhaseBossController::PlayEndLoop() {
  engine::Animation* node = Live(animationNode);
  const engine::AnimationClip* clip = Live(endLoopingAnimation);
  if (node && clip) node->CrossFade(clip->name(), kEndLoopFadeLength);
}

void MultiPhaseBossController::Disable() {
  engine::Transform* parent = transform()->parent();
  if (!parent) {
    engine::Log::Warning("MultiPhaseBossController.Disable(): the controller has no parent to deactivate.");
    return;
  }
  parent->gameObject()->SetActive(false);
}

void MultiPhaseBossController::OnKill(bool /*killed*/) {
  BossPhase* phase = CurrentPhase();
  // The order matters: ReportDead runs before MainPlaying, so the phase hears of the kill even
  // when the main clip isn't playing.
  if (!phase || !phase->ReportDead() || !MainPlaying()) return;
  CancelInvoke();
  MainState()->SetSpeed(1.0f);
  ScheduleEndLoop();
}

BossPhase* MultiPhaseBossController::CurrentPhase() const {
  // Checked while still signed, because -1 cast to size_t would become a huge index.
  if (currentPhase < 0 || currentPhase >= static_cast<std::int32_t>(phases.size())) return nullptr;
  return Live(phases[static_cast<std::size_t>(currentPhase)]);
}

engine::AnimationState* MultiPhaseBossController::MainState() const {
  engine::Animation* node = Live(animationNode);
  const engine::AnimationClip* clip = Live(mainAnimation);
  return node && clip ? node->GetState(clip->name()) : nullptr;
}

bool MultiPhaseBossController::MainPlaying() const {
  const engine::AnimationState* state = MainState();
  // OnKill relies on a state at speed 0 still being enabled; otherwise it would not resume a
  // frozen route.
  return state && state->enabled();
}

void MultiPhaseBossController::ScheduleEndLoop() {
  const engine::AnimationState* state = MainState();
  const engine::AnimationClip* clip = Live(mainAnimation);
  const float normalised = state ? state->normalizedTime() : 0.0f;
  const float length = clip ? clip->length() : 0.0f;
  // Waits for the unplayed share of the clip: at 0.25 of a 40 second clip that is (1 - 0.25) * 40
  // = 30 seconds, which holds at speed 1. Without a state the whole length is used, and without a
  // clip the delay is 0.
  Invoke("PlayEndLoop", (1.0f - normalised) * length);
}

void RegisterMultiPhaseBossControllerClass() {
  using C = MultiPhaseBossController;
  engine::ClassDB::Class<C, engine::Behaviour>("MultiPhaseBossController")
      .Field("phases", &C::phases)
      .Field("animationNode", &C::animationNode)
      .Field("mainAnimation", &C::mainAnimation)
      .Field("endLoopingAnimation", &C::endLoopingAnimation)
      .Field("currentPhase", &C::currentPhase)
      .Method("StartSpawn", &C::StartSpawn)
      .Method("Spawn", &C::Spawn)
      .Method("StartPhase", &C::StartPhase)
      .Method("EndPhase", &C::EndPhase)
      .Method("PlayEndLoop", &C::PlayEndLoop)
      .Method("Disable", &C::Disable)
      .Method("OnKill", &C::OnKill);
}

}  // namespace game
