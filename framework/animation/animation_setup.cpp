/*
 * Holds a list of per-clip settings and writes them onto the states of an Animation component.
 * UpdateAttributes() builds the list from the component's current states, keeping the settings of
 * clips it already knows; ApplySetup() goes the other way and pushes each record to the state
 * named after its clip. Start() applies the list, and OnEnable() does too when asked. The records'
 * setters keep time and normalized time in step, using the length of the state they refer to.
 */
#include "framework/animation/animation_setup.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace game {

using Attributes = AnimationSetup::AnimationAttributes;

// Copies only what is listed; speed, the times and the remaining fields keep their own initial
// values, not the state's. The layer is held to 0 to 31, so 40 becomes 31.
Attributes::AnimationAttributes(const engine::Animation& animation, const engine::AnimationState& fromState)
    : layerValue(std::clamp(fromState.layer(), 0, 31)),
      weight(fromState.weight()),
      blendMode(fromState.blendMode()),
      wrapMode(fromState.wrapMode()),
      state(&animation, &fromState),
      clip(fromState.clip()) {}

void Attributes::SetLayer(std::int32_t value) { layerValue = std::clamp(value, 0, 31); }

// The normalized time is not clamped here: 3 seconds on a state of length 2 gives 1.5. Without a
// state, or with one of length 0, it is 0, which avoids a division by zero.
void Attributes::SetTime(float value) {
  time = value;
  const engine::AnimationState* known = state.Get();
  normalizedTime = known && known->length() > 0.0f ? value / known->length() : 0.0f;
}

// Clamped, unlike in SetTime(): 0.25 on a state of length 2 sets the time to 0.5. Without a state
// the time stays as it was.
void Attributes::SetNormalizedTime(float value) {
  normalizedTime = std::clamp(value, 0.0f, 1.0f);
  if (const engine::AnimationState* known = state.Get()) time = known->length() * normalizedTime;
}

// The time in seconds is kept and the normalized one follows the new length: at 1 second, going
// from length 2 to length 4 turns 0.5 into 0.25.
void Attributes::SetState(const engine::AnimationStateRef& value) {
  state = value;
  if (const engine::AnimationState* known = state.Get()) {
    normalizedTime = known->length() > 0.0f ? time / known->length() : 0.0f;
  }
}

// A record that cannot be applied is left out, with a warning only when debug is set.
void Attributes::SetOnAnimationComponent(engine::Animation* animation, bool debug) const {
  if (!animation) return;
  const engine::AnimationClip* ownClip = clip.Get();
  if (!ownClip) {
    if (debug) {
      engine::Log::Warning("AnimationSetup: An animation clip no longer exists. The animation will not be played on " +
                           animation->gameObject()->name() + ".");
    }
    return;
  }
  // The target is found by the clip's name on the component passed in; the record's own state
  // reference is not used.
  engine::AnimationState* target = animation->GetState(ownClip->name());
  if (!target) {
    if (debug) {
      engine::Log::Warning(animation->gameObject()->name() + " does not contain animation state " + ownClip->name() +
                           ".");
    }
    return;
  }
  target->SetLayer(layerValue);
  target->SetBlendMode(blendMode);
  target->SetWeight(weight);
  target->SetSpeed(speed);
  target->SetWrapMode(wrapMode);
  if (engine::Transform* mixing = mixingTransform.Get()) target->AddMixingTransform(mixing, mixingTransformRecursive);
  // A record that is not enabled still has its settings written; it is just not played from here.
  if (enabled) animation->Play(ownClip->name());
  // The start position is written after Play(), so it stands whatever time Play() leaves. A random
  // start ignores the record's time.
  if (randomStartTime) {
    target->SetNormalizedTime(engine::Random::value());
  } else {
    target->SetTime(time);
  }
}

void AnimationSetup::ApplySetup() {
  // Looks on its own object only when the reference gives nothing, so an assigned component is
  // kept. The one found is stored for later calls.
  if (!animationComponent.Get()) animationComponent = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  engine::Animation* animation = animationComponent.Get();
  if (!animation) {
    if (debugAnimationSetup) {
      engine::Log::Warning("AnimationSetup: You need an Animation Component assigned. " + gameObject()->name());
    }
    return;
  }
  // Each record checks its own clip and state, so one that fails does not stop the others.
  for (const Attributes& record : animationAttributes) record.SetOnAnimationComponent(animation, debugAnimationSetup);
}

void AnimationSetup::UpdateAttributes() {
  if (!animationComponent.Get()) animationComponent = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  engine::Animation* animation = animationComponent.Get();
  if (!animation) return;
  std::vector<Attributes> built;
  for (const engine::AnimationState& s : *animation) {
    // Records are matched by clip, so a state without one cannot have a record; queued clones are
    // passed over too.
    if (!s.clip() || s.isQueuedClone()) continue;
    auto kept = std::find_if(animationAttributes.begin(), animationAttributes.end(),
                             [&s](const Attributes& a) { return a.clip.Get() == s.clip(); });
    if (kept != animationAttributes.end()) {
      // The old record is copied with its settings, and only its state reference and normalized
      // time are brought up to date. Two states sharing a clip would each get a copy of the same
      // record.
      built.push_back(*kept);
      built.back().SetState(engine::AnimationStateRef(animation, &s));
    } else {
      built.emplace_back(*animation, s);
    }
  }
  // The comparison follows the clip references unchecked, which relies on the loop having taken
  // only states with a clip.
  std::stable_sort(built.begin(), built.end(),
                   [](const Attributes& a, const Attributes& b) { return a.clip->name() < b.clip->name(); });
  // Replaced only now, since the loop searches the old list. Records whose clip no longer has a
  // state are dropped by this.
  animationAttributes = std::move(built);
}

// Overwrites even an assigned component with the one on its own object, and leaves the list empty
// until UpdateAttributes() is called.
void AnimationSetup::Reset() {
  animationComponent = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  animationAttributes.clear();
}

void AnimationSetup::OnEnable() {
  if (resetOnEnable) ApplySetup();
}

// Applies the setup whatever resetOnEnable says.
void AnimationSetup::Start() { ApplySetup(); }

void RegisterAnimationSetupClass() {
  using S = AnimationSetup::InspectorSetting;
  engine::ClassDB::Enum<S>("AnimationSetup.InspectorSetting",
                           {{"OptionsShow", S::OptionsShow},
                            {"LayerShow", S::LayerShow},
                            {"TimeShow", S::TimeShow},
                            {"NormalizedTimeShow", S::NormalizedTimeShow},
                            {"RandomStartTimeShow", S::RandomStartTimeShow},
                            {"SpeedShow", S::SpeedShow},
                            {"WeightShow", S::WeightShow},
                            {"BlendeModeShow", S::BlendeModeShow},
                            {"MixingTransformShow", S::MixingTransformShow},
                            {"WrapModeShow", S::WrapModeShow},
                            {"PlayShow", S::PlayShow},
                            {"ShowAll", S::ShowAll},
                            {"Count", S::Count}});
  // The record's state reference is not among the registered fields; UpdateAttributes() sets it
  // again from the live component.
  engine::ClassDB::Record<Attributes>("AnimationSetup.AnimationAttributes")
      .Field("layerValue", &Attributes::layerValue)
      .Field("enabled", &Attributes::enabled)
      .Field("weight", &Attributes::weight)
      .Field("speed", &Attributes::speed)
      .Field("time", &Attributes::time)
      .Field("normalizedTime", &Attributes::normalizedTime)
      .Field("randomStartTime", &Attributes::randomStartTime)
      .Field("blendMode", &Attributes::blendMode)
      .Field("mixingTransform", &Attributes::mixingTransform)
      .Field("mixingTransformRecursive", &Attributes::mixingTransformRecursive)
      .Field("wrapMode", &Attributes::wrapMode)
      .Field("clip", &Attributes::clip);
  engine::ClassDB::Class<AnimationSetup, engine::Behaviour>("AnimationSetup")
      .Field("animationAttributes", &AnimationSetup::animationAttributes)
      .Field("animationComponent", &AnimationSetup::animationComponent)
      .Field("resetOnEnable", &AnimationSetup::resetOnEnable)
      .Field("debugAnimationSetup", &AnimationSetup::debugAnimationSetup)
      .Method("ApplySetup", &AnimationSetup::ApplySetup)
      .Method("UpdateAttributes", &AnimationSetup::UpdateAttributes)
      .Method("Reset", &AnimationSetup::Reset);
}

}  // namespace game
