/*
 * Drives an enemy through hiding, countdown, spawn, shooting and idling by chaining delayed calls
 * whose waits are taken from clip lengths. Awake records clip names and layers, then Initialise
 * poses and hides the model; StartSpawn arms the countdown that Update runs down into Spawn. From
 * there PopOut and Idle schedule each other until a one-shot or looping setting, a despawn or a
 * kill breaks the chain. The steps share the animation node, the saved layers and the pending
 * delayed call, so a method that changes course cancels that call first.
 */
#include "levels/enemies/charlie_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/layer_mask_utility.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/level_messages.h"

namespace game {

namespace {

constexpr float kShootFadeLength = 0.1f;

}  // namespace

const engine::AnimationBounds CharlieAnimation::fakeAnimationBounds{engine::Vector3(0.0f),
                                                                     engine::Vector3(10000.0f)};

engine::Animation* CharlieAnimation::OwnAnimation() const { return GetComponent<engine::Animation>(); }

// The state comes back whether or not the clip is playing, so callers test enabled() themselves.
// It is null without a live node, without a shoot clip, or when the node has no state of that
// name.
engine::AnimationState* CharlieAnimation::ShootState() const {
  engine::Animation* node = Live(animationNode);
  return node && shootAnimation.IsSet() ? node->GetState(shootAnimationName) : nullptr;
}

void CharlieAnimation::Awake() {
  created_ = true;
  animationNode = engine::Ref<engine::Animation>(gameObject()->GetComponentInChildren<engine::Animation>(true));
  engine::Animation* node = Live(animationNode);
  // The name is recorded even when there is no node, and stays as it was for an unset clip, which
  // is why later code tests IsSet before using a name. A clip the node already knows by that name
  // is not added twice.
  const auto record = [node](const engine::Ref<engine::AnimationClip>& clip, std::string& name) {
    engine::AnimationClip* c = Live(clip);
    if (!c) return;
    name = c->name();
    if (node && !node->GetState(name)) node->AddClip(c, name);
  };
  record(spawnAnimation, spawnAnimationName);
  record(shootAnimation, shootAnimationName);
  record(idleAnimation, idleAnimationName);
  record(despawnAnimation, despawnAnimationName);

  // The normal layer has to be read before Initialise below, which moves the object to the
  // disabled layer. A layer already saved by OnFollowXYZAttach is kept.
  if (!defaultLayerSet) {
    defaultLayer = gameObject()->layer();
    defaultLayerSet = true;
  }
  disableLayer = gameObject()->world().NameToLayer(Constants::Layers::Disabled);
  // Just the first layer of the mask is used; an empty mask leaves the index unchanged.
  if (const std::vector<int> layers = LayerMaskUtility::MaskToIndcies(noAutoAimLayer.value); !layers.empty())
    noAutoAimLayerIndex = layers.front();
  // This comes last because hiding and posing need the layer and the clip names set above.
  if (activated) Initialise();
}

void CharlieAnimation::Initialise() {
  // Before creation the layers and clip names are not known yet (a zone above switches its sets
  // off at its own creation, which comes first): creation does it instead.
  if (!created_) {
    activated = true;
    return;
  }
  // Playing at speed 0 holds the clip at its start, Sample applies that pose at once, and the
  // second Stop ends playback with the model left in it. Spawn later sets the speed back to 1.
  if (spawnAnimation.IsSet()) {
    engine::Animation* own = OwnAnimation();
    engine::Animation* node = Live(animationNode);
    if (own) own->Stop();
    if (node && node->Play(spawnAnimationName)) {
      if (engine::AnimationState* state = node->GetState(spawnAnimationName)) state->SetSpeed(0.0f);
    }
    if (own) {
      own->Sample();
      own->Stop();
    }
  }
  Disable();
}

void CharlieAnimation::StartSpawn() {
  if (stopSpawn) return;
  // Drops a "Disable" still pending from an earlier despawn, which would otherwise hide the enemy
  // again after its restart.
  CancelInvoke();
  if (imediatelyVisible && disableBeforeSpawn) ReturnLayersToNormal();
  // The object must be active for Update to count down. Unless the layers were restored above, a
  // hidden enemy stays on the disabled layer until Spawn.
  gameObject()->SetActive(true);
  spawned = false;
  // A delay of 2 with a random part of 1 gives 2 to 3 seconds. The tiny constant vanishes in such
  // a sum; it counts when both parts are zero, keeping the countdown above zero until time has
  // advanced.
  updateSpawnDelay = spawnDelay + std::numeric_limits<float>::denorm_min() + engine::Random::value() * randomSpawnDelay;
  SetEnabled(true);
}

void CharlieAnimation::Update() {
  if (spawned || stopSpawn) return;
  // Slow motion at scale s costs the countdown s * (2 - s) per real second instead of s, so
  // enemies still come in while time crawls; at scale 0 it stands still.
  const float dt = engine::Time::deltaTime();
  // deltaTime is already scaled: at scale 0.5 one real second gives 0.5, and the added half of
  // that makes 0.75. Above scale 1 the clamp yields 0 and the countdown follows scaled time.
  updateSpawnDelay -= dt + dt * std::clamp(1.0f - engine::Time::timeScale(), 0.0f, 1.0f);
  if (updateSpawnDelay <= 0.0f) Spawn();
}

void CharlieAnimation::Enable() {
  ReturnLayersToNormal();
  gameObject()->SetActive(true);
}

void CharlieAnimation::Disable() {
  // With a negative layer index the layers stay untouched and the enemy is merely deactivated.
  if (disableLayer >= 0) GameObjectExtensions::SetLayerRecursively(gameObject(), disableLayer);
  gameObject()->SetActive(false);
}

// Enemies hidden before their spawn are left alone here; they wait for StartSpawn.
void CharlieAnimation::SetStarted() {
  if (!disableBeforeSpawn) Enable();
}

void CharlieAnimation::ReturnLayersToNormal() {
  // The recursive call also covers the listed parts, so their own layer has to be set after it.
  GameObjectExtensions::SetLayerRecursively(gameObject(), defaultLayer);
  for (const engine::Ref<engine::GameObject>& part : noAutoAimLayerObject)
    if (engine::GameObject* object = Live(part)) object->SetLayer(noAutoAimLayerIndex);
}

void CharlieAnimation::Spawn() {
  // Set first, this stops the countdown in Update, giving one spawn per StartSpawn.
  spawned = true;
  if (!imediatelyVisible) ReturnLayersToNormal();
  gameObject()->SendMessage(level_messages::kOnSpawn, {}, engine::SendMessageOptions::DontRequireReceiver);
  float t = 0.0f;
  if (spawnAnimation.IsSet()) {
    if (engine::Animation* own = OwnAnimation()) own->localBounds = fakeAnimationBounds;
    if (engine::Animation* node = Live(animationNode)) {
      node->Play(spawnAnimationName);
      if (engine::AnimationState* state = node->GetState(spawnAnimationName)) {
        state->SetSpeed(1.0f);
        t = state->length();
      }
    }
  }
  // Without a spawn clip the wait is 0 and the pop-out follows with no delay.
  Invoke("PopOut", t);
}

// Starts the shoot clip and waits out its full length, or, if it is already running, waits for the
// rest of the current cycle: with length 2 and time 5, fmod gives 1 and the wait is 1. A zero
// length skips the fmod, which would give NaN. While the component is disabled the wait is 0.
void CharlieAnimation::PopOut() {
  float t = 0.0f;
  if (engine::AnimationState* state = enabled() ? ShootState() : nullptr) {
    if (!state->enabled()) {
      animationNode.Get()->CrossFade(shootAnimationName, kShootFadeLength);
      t = state->length();
    } else if (const float length = state->length(); length > 0.0f) {
      t = length - std::fmod(state->time(), length);
    }
  }
  CancelInvoke();
  // The one-shot setting wins over loopingShoot when both are set.
  if (deactivateAfterPopout) {
    Invoke("Deactivate", t);
  } else if (!loopingShoot) {
    Invoke("Idle", t);
  }
}

// Keeps the cycle going even with no idle clip or with the component disabled; just the cross-fade
// is skipped then.
void CharlieAnimation::Idle() {
  if (enabled() && idleAnimation.IsSet()) {
    engine::Animation* node = Live(animationNode);
    if (node && !node->IsPlaying(idleAnimationName)) node->CrossFade(idleAnimationName);
  }
  CancelInvoke();
  Invoke("PopOut", engine::Random::Range(minWait, maxWait));
}

// Does nothing unless the shoot state is enabled. At time 0.5 of a clip of length 2, Idle is due
// in 1.5 seconds.
void CharlieAnimation::ResumePopout() {
  engine::AnimationState* state = ShootState();
  if (!state || !state->enabled()) return;
  state->SetSpeed(1.0f);
  Invoke("Idle", state->length() - state->time());
}

void CharlieAnimation::Despawn() {
  engine::Animation* own = OwnAnimation();
  if (stopAnimationsOnDespawn && own) own->Stop();
  // Without this a pending "PopOut" or "Idle" would start its clip over the despawn.
  CancelInvoke();
  float t = 0.0f;
  if (despawnAnimation.IsSet() && own) {
    own->CrossFade(despawnAnimationName);
    if (const engine::AnimationState* state = own->GetState(despawnAnimationName)) t = state->length();
  }
  // The hiding waits for the despawn clip, or 0 without one. An enemy that is not hidden before
  // its spawn stays active.
  if (disableBeforeSpawn) Invoke("Disable", t);
}

// Destroys the whole object instead of switching it off, so the enemy cannot be started again.
void CharlieAnimation::Deactivate() { gameObject()->world().Destroy(gameObject()); }

void CharlieAnimation::SetHealthInvincible(bool invincible) {
  if (Health* health = GetComponent<Health>()) health->Invincible(invincible);
}

void CharlieAnimation::BecomeInvincible() { SetHealthInvincible(true); }

void CharlieAnimation::BecomeVulnerable() { SetHealthInvincible(false); }

void CharlieAnimation::PrepareShot(std::int32_t /*index*/) {}

// Ends the cycle so that a dead enemy does not pop out again. The three clips are stopped by name,
// which leaves any other clip on the node running. The argument makes no difference.
void CharlieAnimation::OnKill(bool /*killed*/) {
  CancelInvoke();
  if (engine::Animation* node = Live(animationNode)) {
    if (shootAnimation.IsSet()) node->Stop(shootAnimationName);
    if (spawnAnimation.IsSet()) node->Stop(spawnAnimationName);
    if (idleAnimation.IsSet()) node->Stop(idleAnimationName);
  }
  StopAllCoroutines();
}

// The layer is saved once, by this message or by Awake, whichever comes first; later attachments
// do not overwrite it.
void CharlieAnimation::OnFollowXYZAttach() {
  if (defaultLayerSet) return;
  defaultLayer = gameObject()->layer();
  defaultLayerSet = true;
}

// PopOut, Idle, Deactivate and Disable are also reached through Invoke by the names registered
// here.
void RegisterCharlieAnimationClass() {
  using C = CharlieAnimation;
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieAnimation")
      .Field("spawnDelay", &C::spawnDelay)
      .Field("randomSpawnDelay", &C::randomSpawnDelay)
      .Field("imediatelyVisible", &C::imediatelyVisible)
      .Field("disableBeforeSpawn", &C::disableBeforeSpawn)
      .Field("spawnAnimation", &C::spawnAnimation)
      .Field("shootAnimation", &C::shootAnimation)
      .Field("idleAnimation", &C::idleAnimation)
      .Field("despawnAnimation", &C::despawnAnimation)
      .Field("maxWait", &C::maxWait)
      .Field("minWait", &C::minWait)
      .Field("deactivateAfterPopout", &C::deactivateAfterPopout)
      .Field("stopAnimationsOnDespawn", &C::stopAnimationsOnDespawn)
      .Field("noAutoAimLayerObject", &C::noAutoAimLayerObject)
      .Field("noAutoAimLayer", &C::noAutoAimLayer)
      .Field("loopingShoot", &C::loopingShoot)
      .Field("animationNode", &C::animationNode)
      .Field("noAutoAimLayerIndex", &C::noAutoAimLayerIndex)
      .Field("defaultLayer", &C::defaultLayer)
      .Field("defaultLayerSet", &C::defaultLayerSet)
      .Field("disableLayer", &C::disableLayer)
      .Field("activated", &C::activated)
      .Field("stopSpawn", &C::stopSpawn)
      .Field("spawnAnimationName", &C::spawnAnimationName)
      .Field("shootAnimationName", &C::shootAnimationName)
      .Field("idleAnimationName", &C::idleAnimationName)
      .Field("despawnAnimationName", &C::despawnAnimationName)
      .Field("updateSpawnDelay", &C::updateSpawnDelay)
      .Field("spawned", &C::spawned)
      .Method("StartSpawn", &C::StartSpawn)
      .Method("Initialise", &C::Initialise)
      .Method("Enable", &C::Enable)
      .Method("Disable", &C::Disable)
      .Method("SetStarted", &C::SetStarted)
      .Method("ReturnLayersToNormal", &C::ReturnLayersToNormal)
      .Method("Spawn", &C::Spawn)
      .Method("PopOut", &C::PopOut)
      .Method("Idle", &C::Idle)
      .Method("ResumePopout", &C::ResumePopout)
      .Method("Despawn", &C::Despawn)
      .Method("Deactivate", &C::Deactivate)
      .Method("BecomeInvincible", &C::BecomeInvincible)
      .Method("BecomeVulnerable", &C::BecomeVulnerable)
      .Method("PrepareShot", &C::PrepareShot)
      .Method("OnKill", &C::OnKill)
      .Method(level_messages::kOnFollowXYZAttach, &C::OnFollowXYZAttach);
}

}  // namespace game
