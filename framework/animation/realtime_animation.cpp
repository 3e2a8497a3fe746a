/*
 * Moves an animation's clip states by hand on the real-time clock, or hands them back to the
 * engine. Start gathers the states and runs one LateUpdate at once; after that each LateUpdate
 * first lets SetTimeState choose the clock, then writes the time of the enabled states. The flag
 * usingRealTime records which clock is in force, and UseRealTime and UseGameTime change it
 * together with the states' speeds, so the two must stay in step.
 */
#include "framework/animation/realtime_animation.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"

namespace game {

void RealtimeAnimation::Start() {
  if (!animationNode.Get()) animationNode = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  animationStateList.clear();
  animationStateList.reserve(8);
  // Without an animation there is nothing to drive: the list stays unset, which the frame step
  // reports.
  if (engine::Animation* animation = animationNode.Get()) {
    // An empty clip list means that every state of the animation is driven; otherwise states are
    // looked up by clip name.
    if (specificAnimations.empty()) {
      for (const engine::AnimationState& s : *animation) animationStateList.emplace_back(animation, &s);
    } else {
      for (const auto& clip : specificAnimations) {
        const engine::AnimationClip* c = clip.Get();
        engine::AnimationState* s = c ? animation->GetState(c->name()) : nullptr;
        // An empty clip, or one the animation has no state for, still adds an entry; the loops
        // over animationStates skip references that yield null.
        animationStateList.emplace_back(animation, s);
      }
    }
    animationStates = animationStateList;
    // Set even when the list came out empty, so an animation without states passes quietly, while
    // a missing animation is reported by LateUpdate.
    animationStatesSet = true;
  }
  // Applies the clock choice and the first times now, without waiting for the next LateUpdate.
  LateUpdate();
}

void RealtimeAnimation::UseRealTime() {
  if (!animationStatesSet) {
    engine::Log::Error("RealtimeAnimation.UseRealTime(): animationStates == null on object " + gameObject()->name());
    return;
  }
  // Returns when real time is already in force, so speeds are written only on a change of clock.
  if (usingRealTime) return;
  usingRealTime = true;
  for (const auto& ref : animationStates) {
    // At speed 0 the engine adds nothing of its own; otherwise the states would move by both game
    // time and the delta that LateUpdate adds.
    if (engine::AnimationState* s = ref.Get()) s->SetSpeed(0.0f);
  }
}

void RealtimeAnimation::UseGameTime() {
  if (!animationStatesSet) {
    engine::Log::Error("RealtimeAnimation.UseGameTime(): animationStates == null on object " + gameObject()->name());
    return;
  }
  if (!usingRealTime) return;
  usingRealTime = false;
  for (const auto& ref : animationStates) {
    if (engine::AnimationState* s = ref.Get()) s->SetSpeed(1.0f);
  }
}

void RealtimeAnimation::SetTimeState() {
  if (realTimeOnlyWhenSlow) {
    const float scale = engine::Time::timeScale();
    if (usingRealTime && scale >= realTimeAnimationTimeScaleThreshold) {
      UseGameTime();
    } else if (!usingRealTime && scale < realTimeAnimationTimeScaleThreshold) {
      UseRealTime();
    }
  } else if (!usingRealTime) {
    UseRealTime();
  }
}

void RealtimeAnimation::LateUpdate() {
  if (!animationStatesSet) {
    engine::Log::Error("RealtimeAnimation.LateUpdate(): animationStates == null on object " + gameObject()->name());
    return;
  }
  SetTimeState();
  const float delta = cappedRealtimeAnimation ? DeltaRealtime::deltaRealtimeCapped() : DeltaRealtime::deltaRealtime();
  for (const auto& ref : animationStates) {
    engine::AnimationState* s = ref.Get();
    if (!s || !s->enabled()) continue;
    if (realTimeAnimation && usingRealTime) {
      // Synced states take the absolute clock, so they agree whenever they started; others step on
      // from their own time, for example from 1.5 to 1.52 with a delta of 0.02.
      s->SetTime(globalSync ? engine::Time::realtimeSinceStartup() : s->time() + delta);
    } else if (globalSync) {
      s->SetTime(engine::Time::time());
    }
  }
}

void RegisterRealtimeAnimationClass() {
  engine::ClassDB::Class<RealtimeAnimation, engine::Behaviour>("RealtimeAnimation")
      .Field("realTimeAnimation", &RealtimeAnimation::realTimeAnimation)
      .Field("cappedRealtimeAnimation", &RealtimeAnimation::cappedRealtimeAnimation)
      .Field("globalSync", &RealtimeAnimation::globalSync)
      .Field("realTimeOnlyWhenSlow", &RealtimeAnimation::realTimeOnlyWhenSlow)
      .Field("realTimeAnimationTimeScaleThreshold", &RealtimeAnimation::realTimeAnimationTimeScaleThreshold)
      .Field("animationNode", &RealtimeAnimation::animationNode)
      .Field("specificAnimations", &RealtimeAnimation::specificAnimations)
      .Field("usingRealTime", &RealtimeAnimation::usingRealTime)
      .Method("UseRealTime", &RealtimeAnimation::UseRealTime)
      .Method("UseGameTime", &RealtimeAnimation::UseGameTime)
      .Method("SetTimeState", &RealtimeAnimation::SetTimeState);
}

}  // namespace game
