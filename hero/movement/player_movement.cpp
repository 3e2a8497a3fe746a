/*
 * Drives the hero's run, cover and static states, with jumping, checkpoints and respawn around
 * them. Update reads input and messages record events, mostly as flags such as willJump, willRun
 * and hitCover; FixedUpdate turns those into state changes and velocity. ChangeState is the one
 * place that switches state, and it resets the timers that the speed curves are read with. Death
 * spans several calls: OnKill stops the hero, OnRespawn moves it to the checkpoint, FixedUpdate
 * ends the death, and OnRespawnAnimationOver resumes play. A second component plays a roll on hard
 * landings.
 */
#include "hero/movement/player_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/platform.h"
#include "engine/time/time.h"
#include "framework/audio/animation_player.h"
#include "framework/input/input_manager.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/scene_behaviours/ground.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/combat/health.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

const engine::Name kInvincible("Invincible");
const engine::Name kOnJump("OnJump");
const engine::Name kOnGrounded("OnGrounded");

constexpr auto kDontRequire = engine::SendMessageOptions::DontRequireReceiver;

bool TouchPlatform() {
  const engine::RuntimePlatform platform = engine::Platform::platform();
  return platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::Android;
}

// The boredom, jump and roll clips: after the clips playing now, with their return to idle.
void CrossFadeOneOff(PlayerAnimation* animation, PlayerAnimationType slot, float* result = nullptr) {
  // Returns without writing `result`, so a caller must initialise it, as CoverBoredom does with 0.
  if (!animation) return;
  animation->currentAnimation = slot;
  const float delay = animation->CrossFadeAnimationInternal(slot, false, animation->defaultFadeLength,
                                                            engine::QueueMode::CompleteOthers,
                                                            engine::PlayMode::StopSameLayer, true);
  if (result) *result = delay;
}

}  // namespace

// Looked up on each call and possibly null, so callers test the result.
engine::Rigidbody* PlayerMovement::Body() const { return GetComponent<engine::Rigidbody>(); }
engine::AudioSource* PlayerMovement::Audio() const { return GetComponent<engine::AudioSource>(); }
PlayerAnimation* PlayerMovement::Animation() const { return Live(playerAnimation); }
float PlayerMovement::Now() const { return engine::Time::time(); }

void PlayerMovement::Awake() {
  const engine::Vector3 hero = transform()->position();
  if (engine::Transform* aim = Live(charlieAimNode)) {
    // Only the height of this offset is used later, when FixedUpdate keeps the aim node level with
    // a grounded hero.
    charlieAimNodeOffset = aim->position() - hero;
    lastCharlieAimNodePosition = aim->position();
  }
  spawnLocation = hero;
  // A reference set in the scene wins; the hero's own component is the fallback.
  if (!Live(playerAnimation)) playerAnimation = GetComponent<PlayerAnimation>();
  if (!Live(health)) health = GetComponent<Health>();
  cameraFollow = TaggedComponent<FollowXYZ>("CameraFollowPlayer");
  cameraMovement = TaggedComponent<AnimationPlayer>("CameraMovement");
  // Used by a respawn that happens before any checkpoint has recorded a camera clip.
  spawnCameraAnimation = cameraDefaultPosition;
}

void PlayerMovement::Start() {
  if (engine::Rigidbody* body = Body()) {
    body->sleepThreshold = 0.0f;
    // The hero begins in Run without passing through ChangeState, so the start of the first run
    // has to be recorded here.
    runStateStart = body->position();
  }
}

bool PlayerMovement::AliveAndAble() const {
  // A hero without a Health counts as unable, so it can neither jump nor leave cover.
  const Health* h = Live(health);
  return h && h->Alive() && !tempDeath;
}

// After stepping off an edge at 10.00 s, a jump at 10.06 s still counts and one at 10.12 s does
// not. A hero that left the ground by jumping gets no such grace.
bool PlayerMovement::CanJump() const { return grounded > 0 || (Now() - airTime < kGroundGraceTime && !jumped); }

// Only raises a request; the result says whether one is pending, not that the hero will leave the
// ground. FixedUpdate checks CanJump when it handles the request.
bool PlayerMovement::Jump() {
  if (!enabled() || willJump || !AliveAndAble()) return willJump;
  if (const PlayerAnimation* animation = Animation()) {
    if (engine::Animation* node = Live(animation->animationNode)) {
      for (const auto& ref : jumpBlockingAnimations) {
        const engine::AnimationClip* clip = Live(ref);
        const engine::AnimationState* blocking = clip ? node->GetState(clip->name()) : nullptr;
        // An enabled state means the clip is in use, and each clip on the list holds off jumping
        // for that long.
        if (blocking && blocking->enabled()) return willJump;
      }
    }
  }
  willJump = true;
  return true;
}

void PlayerMovement::Run() {
  // Starts a run from cover at the next physics step; FixedUpdate discards it if the hero is
  // already running.
  if (enabled()) willRun = true;
}

void PlayerMovement::Update() {
  if (climbing) return;
  JumpInput();
  if (state == MovementState::Cover && !tempDeath) CoverBoredom();
  if (Live(uiEnablerZone)) ZoneHelp();
}

void PlayerMovement::TriggerJump() {
  UIElementEnabler* zone = Live(uiEnablerZone);
  // In a gesture zone the jump input triggers the zone's element instead of a jump.
  if (zone && zone->triggerWithGesture)
    zone->GestureTrigger();
  else
    Jump();
}

void PlayerMovement::JumpInput() {
  if (TouchPlatform()) {
    const auto& records = InputManager::inputData();
    const auto unclaimed = std::count_if(records.begin(), records.end(), [](const auto& r) { return r && !r->processed; });
    // One finger is not enough here, which leaves single touches to other behaviours such as
    // HeroActiveJump.
    if (unclaimed < 2) return;
    // All records are claimed afterwards, even if the jump was refused, so neither finger is read
    // again as a swipe.
    TriggerJump();
    for (const auto& record : records)
      if (record) record->processed = true;
  } else if (engine::Input::GetAxis("Jump") > 0.0f) {
    // A held key gets here every frame; Jump changes nothing while a request is pending.
    TriggerJump();
  }
}

void PlayerMovement::CoverBoredom() {
  if (!InputManager::inputData().empty())
    coverBoredActivateTime = std::max(coverBoredActivateTime, Now() + coverBoredAnimationTime);
  // Any touch moves the deadline to at least coverBoredAnimationTime from now, so the clip plays
  // only after that long without input.
  if (coverBoredActivateTime < Now()) {
    float delay = 0.0f;
    CrossFadeOneOff(Animation(), PlayerAnimationType::CoverBored, &delay);
    // Counts from the old deadline plus the delay returned by the cross-fade: a deadline of 20
    // with a delay of 2 and an interval of 5 gives 27.
    coverBoredActivateTime = delay + coverBoredActivateTime + coverBoredAnimationTime;
  }
}

void PlayerMovement::ZoneHelp() {
  UIElementEnabler* zone = Live(uiEnablerZone);
  const engine::Rigidbody* body = Body();
  // A missing body counts as standing still.
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  if (speed < 0.1f) {
    // Moving does not clear this time unless the help is showing, so pauses add up: with a
    // threshold of 5, stops of 3 s and 2.1 s bring up the help.
    uiEnablerZoneTime += engine::Time::deltaTime();
    if (uiEnablerZoneTime > actionButtonHelpThreshold && !showingUIEnablerHelp) {
      showingUIEnablerHelp = true;
      zone->ShowHelp();
    }
  } else if (showingUIEnablerHelp) {
    uiEnablerZoneTime = 0.0f;
    showingUIEnablerHelp = false;
    zone->HideHelp();
  }
}

void PlayerMovement::FixedUpdate() {
  engine::Rigidbody* body = Body();
  if (tempDeath && waitingForFixedUpdateRespawn) {
    // Ends a death in the physics step: the body goes to the checkpoint, and clearing tempDeath
    // lets the hero act again. The early return leaves the camera to the next step, when the hero
    // is already in place.
    if (body) body->SetPosition(spawnLocation);
    tempDeath = false;
    waitingForFixedUpdateRespawn = false;
    resetCameraFromRespawn = true;
    return;
  }
  if (resetCameraFromRespawn) {
    resetCameraFromRespawn = false;
    if (FollowXYZ* follow = Live(cameraFollow)) {
      follow->UseOffset(true);
      follow->ResetPosition(true, true, false);
    }
  }
  // Placed after the respawn handling, so climbing cannot hold that up. Aim, flags and velocity
  // below are left alone during a climb.
  if (climbing) return;
  const engine::Vector3 hero = transform()->position();
  if (engine::Transform* aim = Live(charlieAimNode)) {
    engine::Vector3 at = aim->position();
    // Follows the hero's height only on the ground. With an offset of 1.2 and the hero at 3 the
    // node sits at 4.2, and it stays there while a jump lifts the hero to 5.
    at.y = grounded > 0 ? hero.y + charlieAimNodeOffset.y : lastCharlieAimNodePosition.y;
    aim->SetPosition(at);
    lastCharlieAimNodePosition = at;
  }
  if (body) body->WakeUp();

  if (state == MovementState::Run) {
    // Dropped while running; otherwise an old request would pull the hero out of the next cover at
    // once.
    willRun = false;
    if (CanJump() && willJump) {
      if (body) {
        engine::Vector3 v = body->velocity();
        // Replaces only the vertical speed, so a jump made while already falling in the grace
        // window gets full height.
        v.y = jumpVelocity;
        body->SetVelocity(v);
      }
      engine::AudioSource* audio = Audio();
      // `jumped` is still set if the hero jumps again before a landing cleared it, and that repeat
      // stays silent.
      if (audio && Live(jumpSound) && !jumped) {
        audio->pitch = jumpPitch;
        audio->PlayOneShot(jumpSound.Get());
      }
      CrossFadeOneOff(Animation(), PlayerAnimationType::Jump);
      gameObject()->SendMessage(kOnJump, kDontRequire);
      // Closes the grace window in CanJump, so the hero cannot jump a second time in the air.
      jumped = true;
      InGameAchievementManager::ReportAchievement("bunny_hop", 1);
    }
    if (hitCover) {
      hitCover = false;
      ChangeState(MovementState::Cover);
    }
  } else if (state == MovementState::Cover) {
    // While the hero is dead the request is kept, not dropped, and is tried again each step.
    if (willRun && AliveAndAble()) {
      hitCover = false;
      // OnRespawnAnimationOver picks the state from this reference, so a cover left behind must
      // not remain in it.
      currentCover = nullptr;
      ChangeState(MovementState::Run);
      willRun = false;
    }
  }
  const float step = engine::Time::deltaTime();
  // Runs after a possible ChangeState, so the first step in a new state reads its curve at one
  // step, such as 0.02 s, not at 0.
  if (state == MovementState::Run) runTime += step;
  if (state == MovementState::Cover) coverTime += step;
  // Cleared whether or not it was used: a jump asked for in mid-air is not saved up for the
  // landing.
  willJump = false;

  if (state == MovementState::Static || !body || body->isKinematic) return;
  // A curve value of 6 with a modifier of 0.5 gives 3. After OnKill the modifier is 0, which stops
  // the hero along x while it can still fall.
  const float x = state == MovementState::Run ? speedCurve.Evaluate(runTime) * speedModifier
                                              : stopCurve.Evaluate(coverTime) * speedModifier;
  const engine::Vector3 v = body->velocity();
  body->SetVelocity({x, v.y, v.z});
}

void PlayerMovement::ChangeState(MovementState newState) {
  engine::Rigidbody* body = Body();
  // Must come before `state` is overwritten, since it reports on the state being left.
  if (state == MovementState::Run) {
    const float run = body ? body->position().x - runStateStart.x : 0.0f;
    // Running backwards counts as 0, and fractions are cut off: 12.7 reports 12.
    InGameAchievementManager::ReportAchievement("running_man", static_cast<std::int32_t>(std::max(run, 0.0f)));
  }
  // Going from Static to Static sends false here and true below, so the hero ends up invincible.
  if (state == MovementState::Static) gameObject()->SendMessage(kInvincible, engine::Value(false));
  state = newState;
  PlayerAnimation* animation = Animation();
  // Called after SetStateAnimations, so that the idle fade follows the switch to the new state's
  // set.
  const auto idleNow = [animation] {
    if (!animation) return;
    animation->currentAnimation = PlayerAnimationType::Idle;
    animation->CrossFadeAnimationInternal(PlayerAnimationType::Idle, true, animation->defaultFadeLength,
                                          engine::QueueMode::PlayNow, engine::PlayMode::StopSameLayer, false);
  };
  switch (newState) {
    case MovementState::Static:
      gameObject()->SendMessage(kInvincible, engine::Value(true));
      if (body) body->isKinematic = true;
      break;
    case MovementState::Run:
      if (animation) animation->SetStateAnimations(Live(runAnimations));
      idleNow();
      if (body) {
        body->isKinematic = false;
        runStateStart = body->position();
      }
      break;
    case MovementState::Cover:
      if (animation) animation->SetStateAnimations(Live(coverAnimations));
      idleNow();
      if (body) body->isKinematic = false;
      // runTime still holds the run that just ended, as it is zeroed only after the switch. Short
      // runs, and cover entered from Static, make no sound.
      if (runTime > 3.0f) {
        engine::AudioSource* audio = Audio();
        if (audio && Live(coverSound)) audio->PlayOneShot(coverSound.Get());
      }
      coverBoredActivateTime = std::max(coverBoredActivateTime, Now() + coverBoredAnimationTime);
      break;
  }
  // Timers and flag are reset before the event, so listeners see the new state already complete.
  runTime = 0.0f;
  coverTime = 0.0f;
  hitCover = false;
  stateChanged.Invoke(newState);
}

void PlayerMovement::OnCoverEnter(Cover* cover) {
  // Only noted here; a running hero changes to Cover in the next physics step.
  hitCover = true;
  if (willRun)
    engine::Log::Warning(
        "PlayerMovement.OnCoverEnter(): willRun is active at the same time as hitCover, bad things may happen.");
  currentCover = cover;
  // Has to be set before ChangeState enters Cover, which hands this set to the animation.
  coverAnimations = IsLive(cover) ? cover->coverAnimations : engine::Ref<PlayerAnimationSet>();
}

void PlayerMovement::OnCoverExit(Cover* /*cover*/) {
  currentCover = nullptr;
  // Also cancels a cover entry that no physics step has handled yet.
  hitCover = false;
}

void PlayerMovement::OnCoverDisabled(Cover* cover) {
  Cover* current = Live(currentCover);
  if (current && current != cover)
    engine::Log::Warning("Current Cove is not the same as the cover that was just disabled. This shouldn't happen.");
  currentCover = nullptr;
  // With its cover gone the hero runs on, through the same request as Run.
  if (enabled()) willRun = true;
}

void PlayerMovement::OnSpawnEnter(Spawn::SpawnParameters& parameters) {
  const engine::Transform* at = Live(parameters.spawnLocation);
  if (parameters.usePlayerPosition) {
    spawnLocation = transform()->position();
    // In the air only the height comes from the marker: a hero at (12, 2.5, 0) with a marker at
    // height 0 respawns at (12, 0, 0).
    if (grounded <= 0 && at) spawnLocation.y = at->position().y;
  } else if (at) {
    spawnLocation = at->position();
  }
  // Remembers the camera clip of this checkpoint for OnRespawn to restore.
  if (const AnimationPlayer* camera = Live(cameraMovement)) spawnCameraAnimation = camera->lastPlayed;
}

void PlayerMovement::OnSpeedModifierEnter(SpeedModifier* modifier) {
  // Lasts until the next modifier, a kill (0) or a respawn (1).
  if (IsLive(modifier)) speedModifier = modifier->speedModifier;
}

void PlayerMovement::OnChopperTriggerEnter() { ChangeState(MovementState::Static); }

void PlayerMovement::OnGroundEnter(engine::GameObject* /*ground*/) {
  // Contacts are counted because grounds can overlap: crossing from one to the next goes 1, 2, 1
  // and is no landing. Only an arrival from the air sends the message and allows a new grace
  // window.
  if (grounded <= 0) {
    gameObject()->SendMessage(kOnGrounded, kDontRequire);
    jumped = false;
  }
  ++grounded;
}

void PlayerMovement::OnGroundExit(engine::GameObject* /*ground*/) {
  --grounded;
  if (grounded > 0) return;
  // A bounce inside the grace window does not open a new one.
  if (Now() - airTime < kGroundGraceTime && !jumped) return;
  airTime = Now();
}

void PlayerMovement::OnKill(bool /*gameOver*/) {
  speedModifier = 0.0f;
  // Blocks jumping and leaving cover through AliveAndAble until FixedUpdate completes the respawn.
  tempDeath = true;
}

void PlayerMovement::OnRespawn(bool /*replenishHealth*/) {
  climbing = false;
  // Holds the hero kinematic and invincible until OnRespawnAnimationOver.
  ChangeState(MovementState::Static);
  if (engine::Rigidbody* body = Body()) body->SetPosition(spawnLocation);
  hitCover = false;
  speedModifier = 1.0f;
  if (AnimationPlayer* camera = Live(cameraMovement)) {
    if (engine::AnimationClip* clip = Live(spawnCameraAnimation)) {
      camera->CrossFadeAnimation(clip, 0.02f);
      // Jumps to the end of the clip, so the camera takes its final pose without replaying the
      // move.
      camera->SetNormalizedTime(clip, 1.0f);
    }
  }
  // The fix-up belongs to a death: a respawn with none pending (the chopper's instant drop-off)
  // must not leave it armed, or the next kill would end at once at the checkpoint.
  waitingForFixedUpdateRespawn = tempDeath;
}

void PlayerMovement::OnRespawnAnimationOver() {
  // A checkpoint reached in cover resumes in cover, any other in a run.
  ChangeState(Live(currentCover) ? MovementState::Cover : MovementState::Run);
}

void PlayerMovement::OnUIEnablerZoneEnter(UIElementEnabler* enabler) {
  if (!IsLive(enabler)) return;
  if (Live(uiEnablerZone))
    engine::Log::Error("PlayerMovement.OnUIEnablerZoneEnter(): already in a zone, entering another");
  // Zones with neither option are not recorded, which is why the exit handler accepts them without
  // an error.
  if (enabler->triggerWithGesture || enabler->helpWhenStuck) {
    uiEnablerZone = enabler;
    uiEnablerZoneTime = 0.0f;
  }
}

void PlayerMovement::OnUIEnablerZoneExit(UIElementEnabler* enabler) {
  UIElementEnabler* recorded = Live(uiEnablerZone);
  if (recorded != enabler) {
    if (IsLive(enabler) && !enabler->triggerWithGesture && !enabler->helpWhenStuck) return;
    engine::Log::Error("PlayerMovement.OnUIEnablerZoneExit(): Enabler mismatch");
    // The recorded zone stays in place when a different one reports its exit.
    return;
  }
  uiEnablerZone = nullptr;
  uiEnablerZoneTime = 0.0f;
}

// --- PlayerRollLanding ---

void PlayerRollLanding::Awake() {
  // Found by tag, so this component need not sit on the hero itself.
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player")) {
    player = hero;
    playerAnimation = hero->GetComponent<PlayerAnimation>();
    playerMovement = hero->GetComponent<PlayerMovement>();
  }
}

void PlayerRollLanding::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = Live(collision.gameObject);
  const engine::Collider* otherCollider = Live(collision.collider);
  // The Ground marker may be on the object that was hit or on the object of the collider itself.
  const bool ground = (other && other->GetComponent<Ground>()) ||
                      (otherCollider && otherCollider->gameObject()->GetComponent<Ground>());
  const PlayerMovement* movement = Live(playerMovement);
  if (!ground || !enabled() || (movement && movement->State() == MovementState::Cover)) return;
  // Only vertical impact counts: at the default threshold of 1, a value of 1 does nothing and 1.5
  // plays the roll.
  if (collision.relativeVelocity.y <= rollImpactForceThreshold) return;
  CrossFadeOneOff(Live(playerAnimation), PlayerAnimationType::Roll);
  InGameAchievementManager::ReportAchievement("rolly_poley", 1);
}

void RegisterPlayerMovementClasses() {
  engine::ClassDB::Enum<MovementState>(
      "PlayerMovement.MovementState",
      {{"Cover", MovementState::Cover}, {"Run", MovementState::Run}, {"Static", MovementState::Static}});
  using M = PlayerMovement;
  // The fields are the scene data; run-time state such as `grounded` and `willJump` is not
  // registered.
  engine::ClassDB::Class<M, engine::Behaviour>("PlayerMovement")
      .Field("stopCurve", &M::stopCurve)
      .Field("coverBoredAnimationTime", &M::coverBoredAnimationTime)
      .Field("speedCurve", &M::speedCurve)
      .Field("jumpVelocity", &M::jumpVelocity)
      .Field("jumpSound", &M::jumpSound)
      .Field("jumpPitch", &M::jumpPitch)
      .Field("jumpBlockingAnimations", &M::jumpBlockingAnimations)
      .Field("coverSound", &M::coverSound)
      .Field("charlieAimNode", &M::charlieAimNode)
      .Field("playerAnimation", &M::playerAnimation)
      .Field("runAnimations", &M::runAnimations)
      .Field("cameraDefaultPosition", &M::cameraDefaultPosition)
      .Field("actionButtonHelpThreshold", &M::actionButtonHelpThreshold)
      .Method("Jump", &M::Jump)
      .Method("Run", &M::Run)
      .Method("ChangeState", &M::ChangeState)
      .Method("SetClimbing", &M::SetClimbing)
      .Method("OnCoverEnter", &M::OnCoverEnter)
      .Method("OnCoverExit", &M::OnCoverExit)
      .Method("OnCoverDisabled", &M::OnCoverDisabled)
      .Method("OnSpawnEnter", &M::OnSpawnEnter)
      .Method("OnSpeedModifierEnter", &M::OnSpeedModifierEnter)
      .Method("OnChopperTriggerEnter", &M::OnChopperTriggerEnter)
      .Method("OnGroundEnter", &M::OnGroundEnter)
      .Method("OnGroundExit", &M::OnGroundExit)
      .Method("OnKill", &M::OnKill)
      .Method("OnRespawn", &M::OnRespawn)
      .Method("OnRespawnAnimationOver", &M::OnRespawnAnimationOver);
  using R = PlayerRollLanding;
  // Awake finds the hero's references, so only the threshold is registered.
  engine::ClassDB::Class<R, engine::Behaviour>("PlayerRollLanding")
      .Field("rollImpactForceThreshold", &R::rollImpactForceThreshold);
}

}  // namespace game
