/*
 * Decides when an object blinks and what follows. A trigger (start, timeout, collision, shot or
 * event) leads to StartBlink, which takes a Blinker effect from the pool, gives it the targets and
 * plays the clip. Two timers of the clip's length then run: one returns the effect, the other
 * calls BlinkOver here, which may spawn a closing effect and recycle this object. The
 * blinkingStarted flag, reset in Start, limits this to one blink unless multiBlink is set.
 */
#include "framework/scene_behaviours/blinker_parameters.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/blinker.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

const engine::Name kStartBlink("StartBlink");
const engine::Name kBlinkOver("BlinkOver");
// Scheduled on the Blinker, not on this component, though both have a method of that name.
const engine::Name kDisable("Disable");

}  // namespace

void BlinkerParameters::Awake() {
  if (!Live(effectSpawn)) effectSpawn = engine::Ref<engine::Transform>(transform());
}

void BlinkerParameters::WarnNoBlinker() const {
  engine::Log::Warning("{} {}.StartBlink(): no blinker set.", gameObject()->name(), GetClass().name());
}

void BlinkerParameters::Start() {
  // Start runs again when a pooled object is reused, so timers and the started flag from the last
  // use are cleared.
  CancelInvoke();
  blinkingStarted = false;
  if (!Live(blinker)) {
    WarnNoBlinker();
    // Start carries on after this: StartBlink returns 0 while the component is disabled, and the
    // targets can still be made visible below.
    SetEnabled(false);
  }
  // blinkOnStart matters only for the Start trigger; the timeout trigger ignores it.
  if (blinkOnStart && startBlinkWhen == BlinkEvent::Start) StartBlink();
  if (startBlinkWhen == BlinkEvent::OnTimeout) Invoke(kStartBlink, timeout);
  // Runs after a blink begun just above has copied its first flag, so the targets show until the
  // Blinker's next update.
  if (startTargetsVisible) {
    for (const engine::Ref<engine::Renderer>& ref : targets) {
      if (engine::Renderer* target = Live(ref)) target->SetEnabled(true);
    }
  }
}

// Returns the blink's length in seconds, or 0 when no blink was started.
float BlinkerParameters::StartBlink() {
  if (!enabled() || (blinkingStarted && !multiBlink)) return 0.0f;
  // Set before the checks below, so an attempt that stops at one of them also counts as the single
  // blink.
  blinkingStarted = true;
  if (targets.empty()) {
    engine::Log::Warning("There are no targets in BlinkerParameters on {}.", gameObject()->name());
    return 0.0f;
  }
  const engine::GameObject* templ = Live(blinker);
  if (!templ) {
    WarnNoBlinker();
    return 0.0f;
  }
  engine::GameObject* effect =
      ObjectPoolManager::InstantiatePooled(templ, transform()->position(), transform()->rotation());
  if (!effect) return 0.0f;
  auto* blink = effect->GetComponent<Blinker>();
  if (!blink) {
    // An effect without a Blinker would have no timer to return it, so it goes back straight away.
    ObjectPoolManager::DestroyPooled(effect);
    return 0.0f;
  }
  // Must precede Initialise, which works on this list. It is a copy, so the child renderers added
  // there do not end up in this component's own targets.
  blink->targets = targets;
  blink->Initialise();
  // The clip may be gone: the blink then lasts no time.
  const engine::AnimationClip* clip = Live(animationClip);
  const float length = clip ? clip->length() : 0.0f;
  if (clip) {
    if (auto* animation = effect->GetComponent<engine::Animation>()) animation->Play(clip->name());
  }
  // The effect's return runs on its own component, so cancelling this component's calls does not
  // stop it. With a 1.5 s clip, both timers are set to 1.5 s and 1.5 is returned; without a clip
  // both are set to 0.
  blink->Invoke(kDisable, length);
  Invoke(kBlinkOver, length);
  return length;
}

void BlinkerParameters::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (startBlinkWhen == BlinkEvent::OnCollisionEnter) StartBlink();
}

void BlinkerParameters::OnShot() {
  if (startBlinkWhen == BlinkEvent::OnShot) StartBlink();
}

void BlinkerParameters::OnBlinkEvent() {
  if (startBlinkWhen == BlinkEvent::OnBlinkEvent) StartBlink();
}

void BlinkerParameters::CustomTimeout() {
  // The wait counts from this call, not from Start: with a timeout of 2 the blink begins 2 s after
  // the event.
  if (startBlinkWhen == BlinkEvent::OnCustomTimeout) Invoke(kStartBlink, timeout);
}

void BlinkerParameters::BlinkOver() {
  // The closing effect is spawned before Disable, while this object is still in use and its
  // transform gives the place.
  if (spawnBlinkOverEffect && Live(blinkOverEffect)) {
    const engine::Transform* at = Live(effectSpawn);
    if (!at) at = transform();
    ObjectPoolManager::InstantiatePooled(blinkOverEffect.Get(), at->position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (recycleAfterBlink) Disable();
}

void BlinkerParameters::Disable() {
  if (pooled) {
    ObjectPoolManager::DestroyPooled(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

// Acts only on an object that has begun its blink and would recycle itself afterwards; it brings
// that return forward and drops the pending BlinkOver, so no closing effect appears. Other objects
// are left as they are.
void BlinkerParameters::OnEndOfLevelAutoPool() {
  if (blinkingStarted && recycleAfterBlink) {
    CancelInvoke();
    Disable();
  }
}

void RegisterBlinkerParametersClass() {
  using BE = BlinkerParameters::BlinkEvent;
  // The enum goes in first, because the startBlinkWhen field of the class uses it.
  engine::ClassDB::Enum<BE>("BlinkerParameters.BlinkEvent", {{"Start", BE::Start},
                                                             {"OnCollisionEnter", BE::OnCollisionEnter},
                                                             {"OnTimeout", BE::OnTimeout},
                                                             {"OnShot", BE::OnShot},
                                                             {"OnBlinkEvent", BE::OnBlinkEvent},
                                                             {"OnCustomTimeout", BE::OnCustomTimeout}});
  engine::ClassDB::Class<BlinkerParameters, engine::Behaviour>("BlinkerParameters")
      .Field("animationClip", &BlinkerParameters::animationClip)
      .Field("targets", &BlinkerParameters::targets)
      .Field("blinkOnStart", &BlinkerParameters::blinkOnStart)
      .Field("recycleAfterBlink", &BlinkerParameters::recycleAfterBlink)
      .Field("pooled", &BlinkerParameters::pooled)
      .Field("multiBlink", &BlinkerParameters::multiBlink)
      .Field("blinker", &BlinkerParameters::blinker)
      .Field("startTargetsVisible", &BlinkerParameters::startTargetsVisible)
      .Field("spawnBlinkOverEffect", &BlinkerParameters::spawnBlinkOverEffect)
      .Field("startBlinkWhen", &BlinkerParameters::startBlinkWhen)
      .Field("timeout", &BlinkerParameters::timeout)
      .Field("blinkOverEffect", &BlinkerParameters::blinkOverEffect)
      .Field("effectSpawn", &BlinkerParameters::effectSpawn)
      .Method("StartBlink", &BlinkerParameters::StartBlink)
      .Method("OnBlinkEvent", &BlinkerParameters::OnBlinkEvent)
      .Method("CustomTimeout", &BlinkerParameters::CustomTimeout)
      .Method("BlinkOver", &BlinkerParameters::BlinkOver)
      .Method("Disable", &BlinkerParameters::Disable)
      .Method("OnShot", &BlinkerParameters::OnShot)
      .Method("OnEndOfLevelAutoPool", &BlinkerParameters::OnEndOfLevelAutoPool);
}

}  // namespace game
