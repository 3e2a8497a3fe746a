/*
 * Plays one clip to bring an element in and another to take it out, and keeps at most one
 * slide-off pending between them. SlideOn restarts its clip and may arm a timer; when that runs
 * out, SlideOff either waits for the rest of the slide-on or starts the second clip. The timer is
 * an Invoke call in game time or a countdown in Update in real time. A slide-off can also set the
 * disabling flag, on which Update removes the element after the motion ends. Awake must run first,
 * since without the animation component no state is found and the slides answer 0.
 */
#include "ui/hud/slide_on_off.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/name.h"
#include "engine/core/transform.h"
#include "framework/invoker/invoker_component.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/game_object_extensions.h"

namespace game {
namespace {

// Arming and cancelling share this name, so that SlideOff can withdraw its own pending call. It
// matches the name under which SlideOff is registered below.
const engine::Name kSlideOffCall("SlideOff");

}  // namespace

void SlideOnOff::Awake() {
  // A set clip overrides the name held in the scene data; without a clip that name stays and is
  // still used to look up a state.
  if (const engine::AnimationClip* clip = slideOn.Get()) slideOnName = clip->name();
  if (const engine::AnimationClip* clip = slideOff.Get()) slideOffName = clip->name();
  if (!audioComponent.Get()) audioComponent = gameObject()->GetComponent<engine::AudioSource>();
  animation = gameObject()->GetComponent<engine::Animation>();
}

// The animation component is switched on before the reset, which needs it to sample the hidden
// pose.
void SlideOnOff::OnEnable() {
  if (engine::Animation* anim = animation.Get()) anim->SetEnabled(true);
  if (resetOnEnable) ResetAtEndOfOff();
}

void SlideOnOff::OnDisable() {
  if (engine::Animation* anim = animation.Get()) anim->SetEnabled(false);
}

float SlideOnOff::SlideOn() {
  // Without a name this cancels all pending calls of the component, so an older slide-off cannot
  // cut the new slide-on short.
  CancelInvoke();
  realTimeSlideOffTimer = 0.0f;
  // A new slide-on wants the element on screen: an earlier slide-off no longer takes it away.
  disabling = false;
  engine::AnimationState* state = State(slideOnName);
  if (!state) {
    engine::Log::Warning("{}.SlideOn(): There is no animation called {}.", GetClass().name(), slideOnName);
    return 0.0f;
  }
  // The slide under way is left to run, with no new sound or event, and the caller learns how much
  // of it remains.
  if (ignoreDoubleSlides && state->enabled()) return TimeLeft(state);
  // A state was found, so the animation component exists and needs no check of its own.
  engine::Animation* anim = animation.Get();
  // Stop comes before Play so that a clip already under way starts over.
  anim->Stop(slideOnName);
  anim->Play(slideOnName);
  // Applies the clip's first pose at once instead of at the next animation update, so the element
  // is not seen in its old pose meanwhile.
  if (forceSampleOnSlideOn) anim->Sample();
  if (engine::AudioSource* source = audioComponent.Get(); source && slideOnSound.Get()) {
    source->spatialBlend = 0.0f;
    source->PlayOneShot(slideOnSound.Get(), engine::AudioListener::volume());
  }
  // The wait covers the clip itself: 0.4 seconds of slide-on and 3 extra seconds give 3.4. Arming
  // precedes the event, so a handler that calls SlideOff or a reset can still cancel it.
  if (automaticSlideOff) ArmSlideOff(additionalOnTime + state->length());
  if (InvokerComponent* event = slideOnInvoke.Get()) event->Fire();
  return state->length();
}

float SlideOnOff::SlideOff(bool force) {
  CancelInvoke(kSlideOffCall);
  realTimeSlideOffTimer = 0.0f;
  engine::AnimationState* onState = State(slideOnName);
  engine::AnimationState* offState = State(slideOffName);
  // Only a slide-on that is running and unfinished delays the slide-off. At 0.2 of 0.5 seconds the
  // wait is 0.3, and with a slide-off clip of 0.4 seconds the answer is 0.7. The sound, the event
  // and the disabling flag are left to the later call, which passes through this check again.
  if (!force && !alwaysImmediateSlideOff && Active(onState) && onState->normalizedTime() < 1.0f) {
    const float wait = onState->length() - onState->time();
    ArmSlideOff(wait);
    return offState ? wait + offState->length() : wait;
  }
  PlaySound(slideOffSound.Get());
  // Without a slide-off clip, the start of the slide-on serves as the hidden pose and the element
  // is off at once. Update then takes it away on finding no slide-off state.
  if (!offState) {
    ResetAtStartOfOn();
    if (disableAfterSlideOff) disabling = true;
    return 0.0f;
  }
  engine::Animation* anim = animation.Get();
  if (crossfadeOff) {
    anim->CrossFade(slideOffName, kCrossfadeOffTime);
  } else {
    anim->Stop(slideOffName);
    anim->Play(slideOffName);
  }
  if (InvokerComponent* event = slideOffInvoke.Get()) event->Fire();
  // Only marks the element; it has to stay active until the clip has played, so the removal is
  // left to Update.
  if (disableAfterSlideOff) disabling = true;
  return offState->length();
}

// The two clips are judged differently: a slide-on counts even past its end, because the element
// is then held on screen, while a slide-off stops counting at its end.
bool SlideOnOff::OnScreen() const {
  const engine::AnimationState* offState = State(slideOffName);
  return Active(State(slideOnName)) || (Active(offState) && offState->normalizedTime() < 1.0f);
}

float SlideOnOff::GetSlideOnLength() const {
  const engine::AnimationState* state = State(slideOnName);
  return state ? state->length() : 0.0f;
}

float SlideOnOff::GetSlideOnTimeLeft() const {
  const engine::AnimationState* state = State(slideOnName);
  return Active(state) ? state->length() - state->time() : 0.0f;
}

float SlideOnOff::GetSlideOffLength() const {
  const engine::AnimationState* state = State(slideOffName);
  return state ? state->length() : 0.0f;
}

float SlideOnOff::GetSlideOffTimeLeft() const {
  const engine::AnimationState* state = State(slideOffName);
  return Active(state) ? state->length() - state->time() : 0.0f;
}

// In each of these four resets the other clip is stopped first, because it would otherwise mix
// into the sampled pose.
void SlideOnOff::ResetAtStartOfOn() {
  StopAnimation(slideOffName);
  ResetAt(slideOnName, 0.0f);
}

void SlideOnOff::ResetAtEndOfOn() {
  StopAnimation(slideOffName);
  ResetAt(slideOnName, 1.0f);
}

void SlideOnOff::ResetAtStartOfOff() {
  StopAnimation(slideOnName);
  ResetAt(slideOffName, 0.0f);
}

void SlideOnOff::ResetAtEndOfOff() {
  StopAnimation(slideOnName);
  ResetAt(slideOffName, 1.0f);
}

void SlideOnOff::ResetAt(const std::string& animationName, float normalizedTime) {
  if (engine::AudioSource* source = audioComponent.Get()) source->Stop();
  // Pending slide-offs are dropped even when the clip turns out to be missing, because this
  // happens before the state is looked up.
  CancelInvoke();
  realTimeSlideOffTimer = 0.0f;
  engine::AnimationState* state = State(animationName);
  if (!state) return;
  // Sampling takes enabled states into account, so the state is switched on, placed and sampled,
  // and only then stopped. Stopping it before Sample would lose the pose.
  if (!state->enabled()) state->SetEnabled(true);
  // The pose is the purpose of a reset: the clip counts fully, whatever a fade left its weight at.
  state->SetWeight(1.0f);
  state->SetNormalizedTime(normalizedTime);
  engine::Animation* anim = animation.Get();
  anim->Sample();
  anim->Stop(animationName);
}

void SlideOnOff::Update() {
  // Zero means that nothing is pending. With 0.02 seconds left and a frame of 0.03 the timer falls
  // to -0.01, is set back to zero and starts the slide-off, which may arm it anew.
  if (realTime && realTimeSlideOffTimer > 0.0f) {
    realTimeSlideOffTimer -= DeltaRealtime::deltaRealtimeCapped();
    if (realTimeSlideOffTimer <= 0.0f) {
      realTimeSlideOffTimer = 0.0f;
      SlideOff(false);
    }
  }
  // Checked after the timer, so an element without a slide-off clip can be taken away in the same
  // frame in which its slide-off starts.
  if (!disabling) return;
  const engine::AnimationState* offState = State(slideOffName);
  if (!offState || offState->normalizedTime() >= 1.0f) TakeAway();
}

// Answers null for a missing animation component or an empty name, so callers need only one check
// to cover a missing clip.
engine::AnimationState* SlideOnOff::State(std::string_view name) const {
  engine::Animation* anim = animation.Get();
  return anim && !name.empty() ? anim->GetState(name) : nullptr;
}

bool SlideOnOff::Active(const engine::AnimationState* state) { return state && state->enabled(); }

// The floor matters for a slide-on held past its end: a length of 0.5 and a time of 0.7 give 0,
// not -0.2.
float SlideOnOff::TimeLeft(const engine::AnimationState* state) {
  return std::max(0.0f, state->length() - state->time());
}

// Uses one timer or the other, never both. The real-time one is counted down in Update, so it runs
// only while this component is being updated.
void SlideOnOff::ArmSlideOff(float seconds) {
  if (realTime) {
    realTimeSlideOffTimer = seconds;
  } else {
    Invoke(kSlideOffCall, seconds);
  }
}

void SlideOnOff::PlaySound(engine::AudioClip* clip) const {
  engine::AudioSource* source = audioComponent.Get();
  if (source && clip) source->PlayOneShot(clip, engine::AudioListener::volume());
}

void SlideOnOff::StopAnimation(std::string_view name) const {
  if (engine::Animation* anim = animation.Get(); anim && !name.empty()) anim->Stop(name);
}

// A pooled object goes back to its pool. Any other is detached from its parent and deactivated
// with its children, but not destroyed, so it can be used again.
void SlideOnOff::TakeAway() {
  if (objectPooled) {
    ObjectPoolManager::DestroyPooled(gameObject());
    return;
  }
  gameObject()->transform()->SetParent(nullptr);
  GameObjectExtensions::SetActiveRecursivelyNoAlloc(gameObject(), false);
}

// The casts tell the two SlideOff overloads apart. The animation reference is not registered,
// because Awake finds it on the object.
void RegisterSlideOnOffClass() {
  engine::ClassDB::Class<SlideOnOff, engine::Behaviour>("SlideOnOff")
      .Field("slideOn", &SlideOnOff::slideOn)
      .Field("slideOff", &SlideOnOff::slideOff)
      .Field("slideOnSound", &SlideOnOff::slideOnSound)
      .Field("slideOffSound", &SlideOnOff::slideOffSound)
      .Field("automaticSlideOff", &SlideOnOff::automaticSlideOff)
      .Field("additionalOnTime", &SlideOnOff::additionalOnTime)
      .Field("forceSampleOnSlideOn", &SlideOnOff::forceSampleOnSlideOn)
      .Field("resetOnEnable", &SlideOnOff::resetOnEnable)
      .Field("slideOnInvoke", &SlideOnOff::slideOnInvoke)
      .Field("slideOffInvoke", &SlideOnOff::slideOffInvoke)
      .Field("crossfadeOff", &SlideOnOff::crossfadeOff)
      .Field("alwaysImmediateSlideOff", &SlideOnOff::alwaysImmediateSlideOff)
      .Field("disableAfterSlideOff", &SlideOnOff::disableAfterSlideOff)
      .Field("objectPooled", &SlideOnOff::objectPooled)
      .Field("realTime", &SlideOnOff::realTime)
      .Field("realTimeSlideOffTimer", &SlideOnOff::realTimeSlideOffTimer)
      .Field("slideOnName", &SlideOnOff::slideOnName)
      .Field("slideOffName", &SlideOnOff::slideOffName)
      .Field("ignoreDoubleSlides", &SlideOnOff::ignoreDoubleSlides)
      .Field("disabling", &SlideOnOff::disabling)
      .Field("audioComponent", &SlideOnOff::audioComponent)
      .Method("SlideOn", &SlideOnOff::SlideOn)
      .Method("SlideOff", static_cast<float (SlideOnOff::*)()>(&SlideOnOff::SlideOff))
      .Method("SlideOff", static_cast<float (SlideOnOff::*)(bool)>(&SlideOnOff::SlideOff))
      .Method("ResetAtStartOfOn", &SlideOnOff::ResetAtStartOfOn)
      .Method("ResetAtEndOfOn", &SlideOnOff::ResetAtEndOfOn)
      .Method("ResetAtStartOfOff", &SlideOnOff::ResetAtStartOfOff)
      .Method("ResetAtEndOfOff", &SlideOnOff::ResetAtEndOfOff)
      .Method("ResetAt", &SlideOnOff::ResetAt);
}

}  // namespace game
