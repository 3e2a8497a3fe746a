/*
 * Plays the hero's clips by slot and brings him back to idle when they end. Play and cross-fade
 * requests both go through Prepare, which turns the slot into a clip name, swaps it during hero
 * time and cancels the pending return to idle; the caller then starts the clip, schedules a new
 * return and updates the blocking flag. The slot names, the current slot and clip name, and that
 * one pending return are the shared state. Awake fills the names, so it has to run before a
 * request can play. Changer zones send a message that merges another clip set into the names and
 * may replay the current slot.
 */
#include "hero/animation/player_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

// Calls by name depend on these strings: the two Invoke targets and OnChangePlayerAnimations are
// registered under the same spelling at the end of the file, so rename both together.
const engine::Name kCrossFadeIdleAnimation("CrossFadeIdleAnimation");
const engine::Name kRespawnAnimationOver("RespawnAnimationOver");
const engine::Name kOnBlockingAnimationStart("OnBlockingAnimationStart");
const engine::Name kOnBlockingAnimationEnd("OnBlockingAnimationEnd");
const engine::Name kOnRespawnAnimationOver("OnRespawnAnimationOver");
const engine::Name kOnChangePlayerAnimations("OnChangePlayerAnimations");

// Does no range check. Callers test IsPlayerAnimationSlot first, because Count (14) would already
// index past the arrays.
std::size_t Slot(PlayerAnimationType type) { return static_cast<std::size_t>(type); }

bool Loops(const engine::AnimationState& state) {
  return state.wrapMode() == engine::WrapMode::Loop || state.wrapMode() == engine::WrapMode::PingPong;
}

// An unset or dead reference gives an empty name, which stands for "no clip" in the code below.
std::string ClipName(const engine::Ref<engine::AnimationClip>& ref) {
  const engine::AnimationClip* clip = Live(ref);
  return clip ? clip->name() : std::string();
}

// Matters only when the requested clip is already playing and loops, the one case that is queued.
engine::QueueMode QueueFor(PlayerAnimationType type) {
  return type == PlayerAnimationType::Idle ? engine::QueueMode::PlayNow : engine::QueueMode::CompleteOthers;
}

}  // namespace

// Time until the current pass ends at the present speed, or -1 when the clip doesn't move forward.
// With length 2, time 5 and speed 2, the pass is at 1 and (2 - 1) / 2 = 0.5 is left.
float TimeLeft(const engine::AnimationState& state) {
  if (state.speed() <= 0.0f) return -1.0f;
  const float length = state.length();
  // A clip of no length has nothing left to play (the modulo would be undefined).
  if (length <= 0.0f) return 0.0f;
  return (length - std::fmod(state.time(), length)) / state.speed();
}

// --- PlayerAnimationSet ---

const PlayerAnimationNames& PlayerAnimationSet::Aniamtions() {
  Build();
  return animations_;
}

// Takes the names once; a clip reference changed after the first call no longer shows in them.
void PlayerAnimationSet::Build() {
  if (built_) return;
  built_ = true;
  // The position here is the slot number, so the order must follow PlayerAnimationType and not the
  // order of the fields: specialAnimation is 11, jumpShoot 12 and cartwheel 13.
  const std::array<const engine::Ref<engine::AnimationClip>*, kPlayerAnimationSlots> clips = {
      &idleAnimation, &throwAnimation,     &aimAnimation, &reloadAnimation, &deathAnimation,
      &respawnAnimation, &jumpAnimation,   &climbAnimation, &rollAnimation, &newWeaponAnimation,
      &coverBored,    &specialAnimation,   &jumpShoot,    &cartwheel};
  for (std::size_t i = 0; i < kPlayerAnimationSlots; ++i) animations_[i] = ClipName(*clips[i]);
}

// --- PlayerAnimationChanger ---

void PlayerAnimationChanger::Awake() {
  // Without a set assigned in the scene, uses the one on the same object.
  if (!Live(playerAnimations)) playerAnimations = GetComponent<PlayerAnimationSet>();
}

void PlayerAnimationChanger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (engine::Collider* collider = Live(other)) Announce(collider->gameObject());
}

void PlayerAnimationChanger::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* collider = Live(collision.collider)) Announce(collider->gameObject());
}

// Sends upwards because the collider may sit on a child of the object that holds PlayerAnimation.
// Objects without a receiver may enter too, so none is required, and a disabled changer announces
// nothing.
void PlayerAnimationChanger::Announce(engine::GameObject* other) {
  if (!enabled() || !other) return;
  other->SendMessageUpwards(kOnChangePlayerAnimations, engine::Value(this),
                            engine::SendMessageOptions::DontRequireReceiver);
}

// --- PlayerAnimation ---

engine::Animation* PlayerAnimation::Node() const { return Live(animationNode); }

void PlayerAnimation::Awake() {
  // The set builds its names on demand, so it doesn't matter which component wakes first. The Live
  // test also keeps a hero without a default set from logging an error.
  if (PlayerAnimationSet* set = Live(defaultAnimations)) SetStateAnimations(set);
  blockingAnimations.fill(false);
  for (PlayerAnimationType type : blockingAnimationTypes)
    if (IsPlayerAnimationSlot(type)) blockingAnimations[Slot(type)] = true;
  // Starts from the node's own clip, so that the first request with retainIdleTime has a clip to
  // take the time from.
  if (engine::Animation* node = Node()) currentClipName = ClipName(node->clip);
  heroTimeAnimations.reserve(10);
  for (const HeroTimeAnimationSwap& swap : heroTimeAnimationDef) {
    const std::string normal = ClipName(swap.normalAnimation);
    // Keyed by the normal clip's name; if two pairs share a normal clip, the later one wins.
    if (!normal.empty()) heroTimeAnimations[normal] = ClipName(swap.heroTimeAnimation);
  }
  cartwheelAnimationName = ClipName(cartwheelAnimation);
}

// Each frame in which the cartwheel clip's state is enabled reports that frame's capped real-time
// delta to the achievement.
void PlayerAnimation::Update() {
  engine::Animation* node = Node();
  if (!node || cartwheelAnimationName.empty()) return;
  const engine::AnimationState* state = node->GetState(cartwheelAnimationName);
  if (state && state->enabled())
    InGameAchievementManager::ReportAchievement("cartwheel", DeltaRealtime::deltaRealtimeCapped());
}

// A null result means the request ends here: the callers return 0 and leave the clip, the blocking
// flag and any pending return to idle as they were.
engine::AnimationState* PlayerAnimation::Prepare(PlayerAnimationType type, bool& retainIdleTime, std::string& name,
                                                 float& startTime) {
  engine::Animation* node = Node();
  if (!node || !IsPlayerAnimationSlot(type)) return nullptr;
  name = animations[Slot(type)];
  if (heroTimeActive) {
    if (auto swap = heroTimeAnimations.find(name); swap != heroTimeAnimations.end()) {
      name = swap->second;
      // The hero-time version already plays: leave it, and its pending return to idle, alone.
      if (name == currentClipName) return nullptr;
      // A swapped clip starts from 0 instead of taking over the time of the clip before it.
      retainIdleTime = false;
    }
  }
  engine::AnimationState* state = name.empty() ? nullptr : node->GetState(name);
  if (!state) return nullptr;
  // Comes after the early returns, so a request that can't play doesn't cost the running clip its
  // return to idle.
  CancelInvoke(kCrossFadeIdleAnimation);
  startTime = 0.0f;
  // Must be read before the caller changes currentClipName. If the current clip is at 1.3, the new
  // one starts at 1.3, whichever slot the current clip belongs to.
  if (retainIdleTime && !currentClipName.empty()) {
    if (const engine::AnimationState* current = node->GetState(currentClipName)) startTime = current->time();
  }
  return state;
}

// Announces changes only: going from one blocking slot to another sends nothing. The flag is set
// after the start message and cleared before the end message, so a receiver running inside either
// call reads Blocking() as false.
void PlayerAnimation::UpdateBlocking(PlayerAnimationType type) {
  const bool slotBlocks = blockingAnimations[Slot(type)];
  if (slotBlocks && !blocking) {
    gameObject()->SendMessage(kOnBlockingAnimationStart);
    blocking = true;
  } else if (!slotBlocks && blocking) {
    blocking = false;
    gameObject()->SendMessage(kOnBlockingAnimationEnd);
  }
}

float PlayerAnimation::PlayAnimation(PlayerAnimationType type, bool retainIdleTime) {
  currentAnimation = type;
  return PlayAnimationInternal(type, retainIdleTime, type != PlayerAnimationType::Idle);
}

// With invokeIdle false no return is scheduled, so the clip stays until another request replaces
// it.
float PlayerAnimation::PlayAnimation(PlayerAnimationType type, bool retainIdleTime, bool invokeIdle) {
  currentAnimation = type;
  return PlayAnimationInternal(type, retainIdleTime, invokeIdle);
}

float PlayerAnimation::PlayAnimationInternal(PlayerAnimationType type, bool retainIdleTime, bool invokeIdle) {
  std::string name;
  float start = 0.0f;
  engine::AnimationState* state = Prepare(type, retainIdleTime, name, start);
  if (!state) return 0.0f;
  engine::Animation& node = *Node();
  // Compares with the node's clip, whether or not it is still running; the cross-fade below asks
  // instead whether the state is enabled.
  const bool sameClip = node.clip.Get() == state->clip();
  const bool loops = Loops(*state);
  if (sameClip) {
    // A loop already chosen gets one more run queued behind it, while a one-shot clip is simply
    // set back to its start time.
    if (loops)
      node.PlayQueued(name, engine::QueueMode::CompleteOthers, engine::PlayMode::StopSameLayer);
    else
      state->SetTime(start);
  } else {
    node.Stop(name);
    node.Play(name, engine::PlayMode::StopSameLayer);
    // The node's clip and currentClipName change together: the first decides sameClip next time,
    // the second the time to retain and the hero-time checks.
    node.clip = state->clip();
    currentClipName = name;
    state->SetTime(start);
  }
  float result = 0.0f;
  if (invokeIdle) {
    // Measured after SetTime, so a retained start time shortens the delay.
    const float t = TimeLeft(*state);
    // A clip that doesn't move forward never reaches an end to time against, so no return is
    // scheduled and the caller gets -1.
    if (t < 0.0f) {
      result = t;
    } else {
      const float f = defaultFadeLength;
      // The return starts one fade before the end. With f = 0.2, a new clip with 2 left waits 1.8
      // and a restarted one 1.6. A queued loop of length 2 with 0.5 left in its pass waits 2 - 0.2
      // + 0.5 - 0.2 = 2.1. Clips shorter than the fades wait 0.
      float d = 0.0f;
      if (sameClip && loops)
        d = std::max(state->length() - f + t - f, 0.0f);
      else if (sameClip)
        d = std::max(t - 2.0f * f, 0.0f);
      else
        d = std::max(t - f, 0.0f);
      InvokePlayIdleAnimation(d);
      result = d;
    }
  }
  UpdateBlocking(type);
  return result;
}

float PlayerAnimation::CrossFadeAnimation(PlayerAnimationType type, bool retainIdleTime) {
  return CrossFadeAnimation(type, retainIdleTime, defaultFadeLength, engine::PlayMode::StopSameLayer);
}

float PlayerAnimation::CrossFadeAnimation(PlayerAnimationType type, bool retainIdleTime, float fadeLength,
                                          engine::PlayMode playMode) {
  currentAnimation = type;
  // Only idle is left without a scheduled return, since it is what the others return to.
  return CrossFadeAnimationInternal(type, retainIdleTime, fadeLength, QueueFor(type), playMode,
                                    type != PlayerAnimationType::Idle);
}

float PlayerAnimation::CrossFadeAnimationInternal(PlayerAnimationType type, bool retainIdleTime, float fadeLength,
                                                  engine::QueueMode queueMode, engine::PlayMode playMode,
                                                  bool invokeIdle) {
  std::string name;
  float start = 0.0f;
  engine::AnimationState* state = Prepare(type, retainIdleTime, name, start);
  if (!state) return 0.0f;
  engine::Animation& node = *Node();
  // Has to be read before the calls below, which enable the state.
  const bool wasPlaying = state->enabled();
  const bool loops = Loops(*state);
  if (wasPlaying) {
    if (loops) {
      node.CrossFadeQueued(name, fadeLength, queueMode, playMode);
    } else {
      // A clip can't fade into itself, so a running one-shot clip is stopped and started again
      // without a fade.
      node.Stop(name);
      node.Play(name, playMode);
      state->SetTime(start);
    }
  } else {
    node.CrossFade(name, fadeLength, playMode);
    state->SetTime(start);
  }
  node.clip = state->clip();
  currentClipName = name;
  float result = 0.0f;
  if (invokeIdle) {
    const float t = TimeLeft(*state);
    if (t < 0.0f) {
      result = t;
    } else {
      // Uses the default fade and not fadeLength, because the return to idle fades with the
      // default.
      const float f = defaultFadeLength;
      float d = 0.0f;
      // A running loop waits for the rest of its pass and the queued one: length 2, 0.5 left and f
      // = 0.2 give 2.3.
      if (wasPlaying && loops) {
        d = state->length() - f + t;
        result = d;
      } else {
        // A newly faded-in clip with 2 left schedules idle at 1.8 but returns the full 2;
        // OnRespawn builds on that. A restarted clip returns the 1.8.
        d = t - f;
        result = wasPlaying ? d : t;
      }
      InvokePlayIdleAnimation(d);
    }
  }
  UpdateBlocking(type);
  return result;
}

// Target of the scheduled return. It passes no invokeIdle, so idle doesn't schedule itself again,
// and idle takes over the time of the clip it replaces.
void PlayerAnimation::CrossFadeIdleAnimation() {
  currentAnimation = PlayerAnimationType::Idle;
  CrossFadeAnimationInternal(PlayerAnimationType::Idle, true, defaultFadeLength, engine::QueueMode::PlayNow,
                             engine::PlayMode::StopSameLayer, false);
}

void PlayerAnimation::InvokePlayIdleAnimation(float delay) { Invoke(kCrossFadeIdleAnimation, delay); }

float PlayerAnimation::GetAnimationPlayTimeLeft(PlayerAnimationType type) {
  if (!IsPlayerAnimationSlot(type)) return -1.0f;
  return GetAnimationPlayTimeLeft(animations[Slot(type)]);
}

// Gives -1 for an empty or unknown name as well as for a clip that doesn't move forward.
float PlayerAnimation::GetAnimationPlayTimeLeft(const std::string& animationName) {
  engine::Animation* node = Node();
  const engine::AnimationState* state = node && !animationName.empty() ? node->GetState(animationName) : nullptr;
  return state ? TimeLeft(*state) : -1.0f;
}

void PlayerAnimation::Adjust(PlayerAnimationType type, void (*write)(engine::AnimationState&, float), float value) {
  engine::Animation* node = Node();
  if (!node || !IsPlayerAnimationSlot(type) || animations[Slot(type)].empty()) return;
  engine::AnimationState* state = node->GetState(animations[Slot(type)]);
  if (!state) return;
  CancelInvoke(kCrossFadeIdleAnimation);
  write(*state, value);
  if (state->enabled()) {
    const float left = TimeLeft(*state);
    // At speed 0 the clip is held with no return to idle; setting a positive speed while it is
    // enabled schedules one again.
    if (left >= 0.0f) InvokePlayIdleAnimation(left);
  }
}

void PlayerAnimation::SetAnimationSpeed(PlayerAnimationType type, float speed) {
  Adjust(type, [](engine::AnimationState& s, float v) { s.SetSpeed(v); }, speed);
}

void PlayerAnimation::SetAnimationTime(PlayerAnimationType type, float time) {
  Adjust(type, [](engine::AnimationState& s, float v) { s.SetTime(v); }, time);
}

void PlayerAnimation::SetAnimationNormailzedTime(PlayerAnimationType type, float normalizedTime) {
  Adjust(type, [](engine::AnimationState& s, float v) { s.SetNormalizedTime(v); }, normalizedTime);
}

// Only stops the clip. The scheduled return, the current slot and clip name, and the blocking flag
// stay as they are.
void PlayerAnimation::StopAnimation(PlayerAnimationType type) {
  engine::Animation* node = Node();
  if (node && IsPlayerAnimationSlot(type) && !animations[Slot(type)].empty()) node->Stop(animations[Slot(type)]);
}

void PlayerAnimation::Sample() {
  if (engine::Animation* node = Node()) node->Sample();
}

void PlayerAnimation::SetStateAnimations(PlayerAnimationSet* animaitonsSet) {
  if (!IsLive(animaitonsSet)) {
    engine::Log::Error("{} PlayerAnimation.SetStateAnimations(): animationSet == null.", gameObject()->name());
    return;
  }
  SetStateAnimations(animaitonsSet->Aniamtions());
}

// Changes names only: the running clip plays on, and a new name takes effect at the slot's next
// request or replay.
void PlayerAnimation::SetStateAnimations(const PlayerAnimationNames& newAnimations) {
  for (std::size_t i = 0; i < kPlayerAnimationSlots; ++i)
    if (!newAnimations[i].empty()) animations[i] = newAnimations[i];
}

// Looks the current slot up again, so a changed name or hero-time flag brings in the new clip.
float PlayerAnimation::ReplayCurrent(bool retainIdleTime) {
  return CrossFadeAnimationInternal(currentAnimation, retainIdleTime, defaultFadeLength, QueueFor(currentAnimation),
                                    engine::PlayMode::StopSameLayer, currentAnimation != PlayerAnimationType::Idle);
}

void PlayerAnimation::ActivateHeroTime() {
  // Set before the replay because Prepare reads it to choose the clip. A current clip without a
  // hero-time version plays on untouched.
  heroTimeActive = true;
  if (heroTimeAnimations.contains(currentClipName)) ReplayCurrent(false);
}

void PlayerAnimation::DeactivateHeroTime() {
  heroTimeActive = false;
  // Only the cartwheel clip is replaced at once; any other clip plays on until the next request.
  if (!cartwheelAnimationName.empty() && currentClipName == cartwheelAnimationName) ReplayCurrent(false);
}

void PlayerAnimation::OnKill(bool /*gameOver*/) {
  // StopAll ends clips on the other layers too. With no return scheduled, and the earlier one
  // cancelled in Prepare, the death clip isn't followed by idle.
  CrossFadeAnimationInternal(PlayerAnimationType::Death, false, defaultFadeLength, engine::QueueMode::PlayNow,
                             engine::PlayMode::StopAll, false);
}

void PlayerAnimation::OnRespawn(bool /*replenishHealth*/) {
  currentAnimation = PlayerAnimationType::Respawn;
  const float delay = CrossFadeAnimationInternal(PlayerAnimationType::Respawn, false, defaultFadeLength,
                                                 engine::QueueMode::CompleteOthers, engine::PlayMode::StopSameLayer, true);
  // A newly started respawn clip returns its whole time left, so the message comes at its end and
  // not when the fade to idle begins. Without a respawn clip the delay is 0.
  Invoke(kRespawnAnimationOver, delay);
}

void PlayerAnimation::RespawnAnimationOver() { gameObject()->SendMessage(kOnRespawnAnimationOver); }

void PlayerAnimation::OnChangePlayerAnimations(PlayerAnimationChanger* changer) {
  if (!IsLive(changer)) return;
  // A changer without a live set logs an error and keeps the names, yet the replay rules below
  // still apply.
  SetStateAnimations(Live(changer->playerAnimations));
  // The forced slot wins if it is already current or the changer may switch to it; otherwise
  // forceChangeAny replays the current slot. With Aim forced during Reload, no switching allowed
  // and forceChangeAny set, Reload is replayed.
  const PlayerAnimationType forced = changer->forceImediateChange;
  if (IsPlayerAnimationSlot(forced) &&
      (forced == currentAnimation || changer->changeToForceImediateChangeAnimation)) {
    currentAnimation = forced;
    ReplayCurrent(changer->retainIdleTime);
  } else if (changer->forceChangeAny) {
    ReplayCurrent(changer->retainIdleTime);
  }
}

void RegisterPlayerAnimationClasses() {
  using T = PlayerAnimationType;
  // None needs a name as well, since it is the default of forceImediateChange.
  engine::ClassDB::Enum<T>("PlayerAnimation.PlayerAnimationType",
                           {{"Idle", T::Idle},
                            {"Throw", T::Throw},
                            {"Aim", T::Aim},
                            {"Reload", T::Reload},
                            {"Death", T::Death},
                            {"Respawn", T::Respawn},
                            {"Jump", T::Jump},
                            {"Climb", T::Climb},
                            {"Roll", T::Roll},
                            {"NewWeapon", T::NewWeapon},
                            {"CoverBored", T::CoverBored},
                            {"Special", T::Special},
                            {"JumpShoot", T::JumpShoot},
                            {"Cartwheel", T::Cartwheel},
                            {"Count", T::Count},
                            {"None", T::None}});
  engine::ClassDB::Record<HeroTimeAnimationSwap>("PlayerAnimation.HeroTimeAnimationSwap")
      .Field("normalAnimation", &HeroTimeAnimationSwap::normalAnimation)
      .Field("heroTimeAnimation", &HeroTimeAnimationSwap::heroTimeAnimation);

  using S = PlayerAnimationSet;
  // Fields are registered by name, so their order is free here, unlike in Build.
  engine::ClassDB::Class<S, engine::Behaviour>("PlayerAnimationSet")
      .Field("animationSetName", &S::animationSetName)
      .Field("idleAnimation", &S::idleAnimation)
      .Field("throwAnimation", &S::throwAnimation)
      .Field("aimAnimation", &S::aimAnimation)
      .Field("reloadAnimation", &S::reloadAnimation)
      .Field("deathAnimation", &S::deathAnimation)
      .Field("respawnAnimation", &S::respawnAnimation)
      .Field("jumpAnimation", &S::jumpAnimation)
      .Field("climbAnimation", &S::climbAnimation)
      .Field("rollAnimation", &S::rollAnimation)
      .Field("newWeaponAnimation", &S::newWeaponAnimation)
      .Field("coverBored", &S::coverBored)
      .Field("jumpShoot", &S::jumpShoot)
      .Field("cartwheel", &S::cartwheel)
      .Field("specialAnimation", &S::specialAnimation);

  using C = PlayerAnimationChanger;
  engine::ClassDB::Class<C, engine::Behaviour>("PlayerAnimationChanger")
      .Field("playerAnimations", &C::playerAnimations)
      .Field("forceImediateChange", &C::forceImediateChange)
      .Field("forceChangeAny", &C::forceChangeAny)
      .Field("changeToForceImediateChangeAnimation", &C::changeToForceImediateChangeAnimation)
      .Field("retainIdleTime", &C::retainIdleTime);

  using P = PlayerAnimation;
  // Only the scene data is registered as fields; the running state is left out. The methods listed
  // are those reached by name, through Invoke or a message.
  engine::ClassDB::Class<P, engine::Behaviour>("PlayerAnimation")
      .Field("animationNode", &P::animationNode)
      .Field("defaultFadeLength", &P::defaultFadeLength)
      .Field("defaultAnimations", &P::defaultAnimations)
      .Field("blockingAnimationTypes", &P::blockingAnimationTypes)
      .Field("heroTimeAnimationDef", &P::heroTimeAnimationDef)
      .Field("cartwheelAnimation", &P::cartwheelAnimation)
      .Method("CrossFadeIdleAnimation", &P::CrossFadeIdleAnimation)
      .Method("RespawnAnimationOver", &P::RespawnAnimationOver)
      .Method("ActivateHeroTime", &P::ActivateHeroTime)
      .Method("DeactivateHeroTime", &P::DeactivateHeroTime)
      .Method("Sample", &P::Sample)
      .Method("OnKill", &P::OnKill)
      .Method("OnRespawn", &P::OnRespawn)
      .Method("OnChangePlayerAnimations", &P::OnChangePlayerAnimations);
}

}  // namespace game
