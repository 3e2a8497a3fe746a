/*
 * Turns the player's touch into shots. Each frame Update checks that the hero may shoot, Aim turns
 * his arm towards the touch, and FiringLoop calls ShootRays until the gun refuses or a pass fires
 * nothing. ShootRays finds targets through GetRayHitsList and deals them instant hits, shells or
 * bullets. Aiming re-arms a delayed AimOver, which in turn schedules AutoReload and the reload
 * coroutine, so each new Aim pushes both back. Initialise has to come before Start, which poses
 * the animation states found there. The hit lists are members that each search refills, so their
 * contents last only until the next search.
 */
#include "hero/weapons/player_shooting.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math_utils.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/animation/player_animation.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/equipment/equipment.h"
#include "hero/movement/player_movement.h"
#include "hero/projectiles/bullet_tracer_anchor.h"
#include "hero/projectiles/shooter_link.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/shot_launchers.h"
#include "levels/level_end/chopper_reached.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/cursor/pc_custom_cursor.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

// The first four names are also registered as methods at the end of the file for the delayed
// calls, so a rename has to change both places. The last two are messages sent to the hero's game
// object.
const engine::Name kAimOver("AimOver");
const engine::Name kAutoReload("AutoReload");
const engine::Name kJumpPenaltyOver("JumpPenaltyOver");
const engine::Name kStartBonusBulletEffects("StartBonusBulletEffects");
const engine::Name kOnAim("OnAim");
const engine::Name kOnAimOver("OnAimOver");

constexpr float kZeroLength = 1e-5f;

// Awake sets this and a later Awake replaces it. OnDestroy does not clear it, so readers go
// through instance(), which filters it with Live, and the reset hook below nulls it.
engine::Ref<PlayerShooting> g_instance;
const engine::ResetOnWorld reset([] { g_instance = nullptr; });

// The one distance order of every sort of the hit search.
bool Nearer(const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; }
// std::sort is not stable, so hits at equal distance may come out in either order.
void SortByDistance(std::vector<engine::RaycastHit>& hits) { std::sort(hits.begin(), hits.end(), Nearer); }

// A vector of length 1e-5 or less counts as zero.
engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > kZeroLength ? v / length : engine::Vector3(0.0f);
}

// Gives null for a hit without a collider and for an object without a live Shootable. ShootRays
// skips such hits and goes on to the next one in the list.
Shootable* ShootableOf(const engine::RaycastHit& hit) {
  if (!hit.collider) return nullptr;
  Shootable* shootable = hit.collider->gameObject()->GetComponent<Shootable>();
  return IsLive(shootable) ? shootable : nullptr;
}

// The scalar part comes first, so this is the identity rotation.
const engine::Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// What the hero's projectiles ask of the shooting that fired them.
PlayerShooting* AsShooting(const engine::Behaviour& shooter) {
  // The read-only questions come with a const behaviour and the firing ones with a mutable one;
  // casting const away lets one helper serve both. A shooter of another class gives null, which
  // the link functions answer with false, null or no action.
  return dynamic_cast<PlayerShooting*>(const_cast<engine::Behaviour*>(&shooter));
}

// None of these functions captures anything: the shooter arrives as an argument on each call. A
// second PlayerShooting that awakes therefore stores equivalent functions, and the link holds no
// pointer to a particular hero.
void LinkProjectiles() {
  ShooterLink& link = ShooterLink::Get();
  link.heroTimeActive = [](const engine::Behaviour& s) {
    const PlayerShooting* shooting = AsShooting(s);
    return shooting && shooting->HeroTimeActive();
  };
  link.bonusBulletsActive = [](const engine::Behaviour& s) {
    const PlayerShooting* shooting = AsShooting(s);
    return shooting && shooting->BonusBulletsActive();
  };
  link.camera = [](const engine::Behaviour& s) -> engine::Camera* {
    const PlayerShooting* shooting = AsShooting(s);
    return shooting ? Live(shooting->cam) : nullptr;
  };
  // If the shooter is not a PlayerShooting, `hits` and `bestGuess` stay as the caller set them, so
  // the caller has to initialise both.
  link.getRayHitsList = [](engine::Behaviour& s, std::vector<engine::RaycastHit>& hits, float& bestGuess,
                           const engine::Ray& ray, float length, float radius, float spreadAngle, bool power) {
    if (PlayerShooting* shooting = AsShooting(s))
      shooting->GetRayHitsList(hits, bestGuess, ray, length, radius, spreadAngle, power);
  };
  // Returns whether the shot counted for accuracy, not whether it hit. A missing hit or ray gives
  // false before anything is shot.
  link.shootInstantRay = [](engine::Behaviour& s, const InstantRayHit& hit) {
    PlayerShooting* shooting = AsShooting(s);
    if (!shooting || !hit.hit || !hit.ray) return false;
    bool accurate = false;
    shooting->ShootInstantRay(*hit.hit, *hit.ray, hit.shootable, hit.shotCount,
                              hit.bulletTracer, hit.damage, hit.weaponForce,
                              hit.weaponType, hit.origin, hit.screenHitEffect,
                              hit.screenHitPosition, hit.timeSinceShot, hit.autoPickupCoins, hit.jumped,
                              hit.bonusShot, accurate);
    return accurate;
  };
}

}  // namespace

PlayerShooting* PlayerShooting::instance() { return Live(g_instance); }

// An infinite reserve reads as the largest 32-bit integer, so it passes this test without a case
// of its own. No hero or no gun counts as no ammunition.
bool PlayerShooting::HasAmmo() {
  const PlayerShooting* shooting = instance();
  const PlayerGun* gun = shooting ? shooting->CurrentGun() : nullptr;
  return gun && gun->TotalAmmoLeft() > 0;
}

PlayerGun* PlayerShooting::CurrentGun() const { return Live(currentGun); }
engine::GameObject* PlayerShooting::CurrentGunTemplate() const { return currentGunTemplate.Get(); }
engine::Transform* PlayerShooting::GunAttachNode() const { return Live(gunAttachNode); }
void PlayerShooting::SetGunAttachNode(engine::Transform* node) { gunAttachNode = node; }

// The two registrations here are undone one for one in OnDestroy; one left behind would still
// point at this component after its end. The reserves only save early growth and set no limit on
// the lists.
void PlayerShooting::Awake() {
  g_instance = this;
  LinkProjectiles();
  charlieHitsList.reserve(8);
  rayHitsList.reserve(10);
  queryHits_.reserve(10);
  InitialisationController::RegisterPostLoadMessageObject(this, &PlayerShooting::OnPostLoad);
  Equipment::onEquippedTemplateChanged().Add(this, &PlayerShooting::OnEquippedTemplateChanged);
}

void PlayerShooting::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &PlayerShooting::OnPostLoad);
  Equipment::onEquippedTemplateChanged().Remove(this, &PlayerShooting::OnEquippedTemplateChanged);
}

// Runs once, with the flag set before the work so that a nested call returns at once. The camera,
// animation, movement and health are looked up only where no live reference is set already.
void PlayerShooting::Initialise() {
  if (initialised) return;
  initialised = true;
  engine::Transform* own = transform();
  if (engine::Transform* node = TransformExtensions::FindChildRecursive(own, muzzleFlashMaterialRendererName))
    muzzleFlashMaterialRenderer = node->gameObject()->GetComponent<engine::Renderer>();
  engine::Transform* attach = TransformExtensions::FindChildRecursive(own, gunAttachNodeName);
  // Falling back to the hero's own transform keeps the attach node set, so guns can still be
  // mounted and IsOnScreen still has a point to test.
  if (!attach) {
    engine::Log::Warning("{}.Initialise(): gun attach node {} cannot be found.", GetClass().name(), gunAttachNodeName);
    attach = own;
  }
  gunAttachNode = attach;
  // The equipped weapon wins over startingGun, but `useStartingGun` gates both. With it off and no
  // gun held, the hero has none until an equipment change brings one.
  if (!CurrentGun() && useStartingGun) {
    if (Equipment* weapon = Equipment::GetEquippedEquipment(Equipment::EquipmentType::Weapon)) {
      OnEquippedTemplateChanged(weapon);
    } else {
      InitialiseGun(startingGun.Get());
    }
  }
  if (!Live(cam)) {
    if (engine::GameObject* camera = CachedUniqueTagObjectMap::GetObject("MainCamera"))
      cam = camera->GetComponent<engine::Camera>();
    if (!Live(cam)) engine::Log::Error("{}.Initialise() There is no camera set", GetClass().name());
  }
  if (engine::GameObject* counter = CachedUniqueTagObjectMap::GetObject("AccuracyCounter"))
    accuracyCounter = counter->GetComponent<AccuracyCounter>();
  if (!Live(playerAnimation)) playerAnimation = GetComponent<PlayerAnimation>();
  if (!Live(playerMovement)) playerMovement = GetComponent<PlayerMovement>();
  if (!Live(health)) health = GetComponent<Health>();
  // Copied once, so a later change of bulletRadiusCharlie does not reach the shots.
  platformCorrectedBulletRadius = bulletRadiusCharlie;
  // Both aim states are sought on this one node. Without the node or a clip the matching reference
  // stays empty, and SetAimStates and SmoothAim pass over it.
  if (engine::Animation* node = Live(recoilAnimationNode)) {
    if (const engine::AnimationClip* clip = Live(aimRotationAnimation))
      aimRecoilAnimationState = engine::AnimationStateRef(node, node->GetState(clip->name()));
    if (const engine::AnimationClip* clip = Live(aimRotationPitchAnimation))
      aimRotationPitchAnimationState = engine::AnimationStateRef(node, node->GetState(clip->name()));
  }
}

void PlayerShooting::Start() {
  // Without a menu manager neither the banner nor the cursor is looked up here; later code tests
  // both with Live before use.
  if (const UIMenuManager* menus = UIMenuManager::GetInstance()) {
    infoMessage = InfoMessage::GetInstance();
    pcCursor = menus->gameObject()->GetComponentInChildren<PCCustomCursor>(true);
  }
  // Both aim clips stand still and are posed by their normalised times.
  const auto pose = [](const engine::AnimationStateRef& ref, float weight) {
    engine::AnimationState* state = ref.Get();
    if (!state) return;
    state->SetEnabled(true);
    state->SetSpeed(0.0f);
    // The middle of the clip is the rest pose, the same 0.5 to which the pitch and yaw targets
    // return whenever aiming ends.
    state->SetNormalizedTime(0.5f);
    state->SetWeight(weight);
  };
  pose(aimRecoilAnimationState, 1.0f);
  pose(aimRotationPitchAnimationState, 0.5f);
  pitchTarget = yawTarget = 0.5f;
}

// Each enabling refills the gun, including the one in OnRespawnAnimationOver that follows the
// disabling in OnKill.
void PlayerShooting::OnEnable() {
  if (PlayerGun* gun = CurrentGun()) gun->ResetGunAmmo();
}

// A disabled component gets no more SmoothAim, so the rest pose is set at once instead of being
// blended in.
void PlayerShooting::OnDisable() {
  pitchTarget = yawTarget = 0.5f;
  if (Live(recoilAnimationNode)) SetAimStates(pitchTarget, yawTarget);
}

// Jumps straight to the pose, where SmoothAim eases towards it. Yaw goes to
// aimRecoilAnimationState, which in spite of its name holds the state of aimRotationAnimation.
void PlayerShooting::SetAimStates(float pitch, float yaw) {
  if (engine::AnimationState* state = aimRotationPitchAnimationState.Get()) state->SetNormalizedTime(pitch);
  if (engine::AnimationState* state = aimRecoilAnimationState.Get()) state->SetNormalizedTime(yaw);
}

// Reached from the equipment event and directly from Initialise. A weapon replaces the gun, kevlar
// changes only the material that the gun flashes, and a helmet changes nothing here.
void PlayerShooting::OnEquippedTemplateChanged(Equipment* equipment) {
  if (!IsLive(equipment)) return;
  switch (equipment->equipementType) {
    case Equipment::EquipmentType::Weapon:
      InitialiseGun(equipment->EquipmentTemplate());
      break;
    case Equipment::EquipmentType::Kevlar:
      // The hero's body material changed: the gun flashes the new one.
      if (PlayerGun* gun = CurrentGun()) {
        const engine::Renderer* body = Live(muzzleFlashMaterialRenderer);
        gun->SetFlashMaterial(body ? body->sharedMaterial() : nullptr);
      }
      break;
    case Equipment::EquipmentType::Helmet:
      break;
  }
}

// Replaces the held gun with a copy of the template. Equipment changes, Initialise and the reload
// routine all come through here, the last when the ammunition has run out.
void PlayerShooting::InitialiseGun(engine::GameObject* newGun) {
  // A missing template (an unset gun, an equipped piece whose resource failed to load) keeps the
  // gun the hero holds rather than leaving him with none.
  if (!IsLive(newGun)) {
    engine::Log::Warning("{}.InitialiseGun(): No gun template; the current gun is kept.", GetClass().name());
    return;
  }
  // Hiding is a state of the old gun's object and would be lost with it. It is remembered here and
  // applied to the new gun as the last step, so a swap while the gun is hidden does not reveal it.
  bool wasHidden = false;
  if (PlayerGun* old = CurrentGun()) {
    wasHidden = !old->gameObject()->activeInHierarchy();
    gameObject()->world().Destroy(old->gameObject());
  }
  if (!Live(screenHitEffect)) screenHitEffect = engine::Resources::Load<engine::GameObject>("ScreenHitGenericEffect");
  // A reload begun for the old gun must not go on with the new one. The flag is cleared here
  // because a stopped routine never reaches its own line that clears it, and a flag left true
  // would block shooting.
  reloading = false;
  CancelInvoke(kAutoReload);
  StopAllCoroutines();

  currentGunTemplate = newGun;
  engine::Transform* node = GunAttachNode();
  if (!node) node = transform();
  engine::GameObject* copy = gameObject()->world().Instantiate(*newGun, node->position(), node->rotation());
  PlayerGun* gun = copy ? copy->GetComponent<PlayerGun>() : nullptr;
  // The old gun has been destroyed by now, so a template without a PlayerGun leaves the hero with
  // no gun, unlike a missing template, which keeps the old one.
  if (!gun) {
    engine::Log::Warning("{}.InitialiseGun(): Template {} carries no PlayerGun.", GetClass().name(), newGun->name());
    if (copy) gameObject()->world().Destroy(copy);
    currentGun = nullptr;
    return;
  }
  currentGun = gun;
  const engine::Renderer* body = Live(muzzleFlashMaterialRenderer);
  gun->SetFlashMaterial(body ? body->sharedMaterial() : nullptr);
  copy->transform()->SetParent(node);
  gun->ResetGunAmmo();
  gun->SetScreenEffects();
  // The bonus animation lives on the gun, so a new gun has to start it again while the bonus is
  // running.
  if (bonusBulletsActive) StartBonusBulletEffects();
  if (wasHidden) HideGun();
}

void PlayerShooting::HideGun() {
  if (PlayerGun* gun = CurrentGun()) gun->gameObject()->SetActive(false);
}

void PlayerShooting::ShowGun() {
  if (PlayerGun* gun = CurrentGun()) gun->gameObject()->SetActive(true);
  // The flag is tested again when the delayed call arrives, so a bonus that ends within this 0.1
  // seconds starts no animation.
  if (bonusBulletsActive) Invoke(kStartBonusBulletEffects, 0.1f);
}

void PlayerShooting::ActivateBonusBullets() {
  bonusBulletsActive = true;
  StartBonusBulletEffects();
}

void PlayerShooting::StartBonusBulletEffects() {
  if (!bonusBulletsActive) return;
  PlayerGun* gun = CurrentGun();
  engine::Animation* node = gun ? Live(gun->bonusAnimationNode) : nullptr;
  if (!node) return;
  // Stopping first makes the clip start from its beginning even if it is already playing.
  node->Stop();
  node->Play(gun->BonusAnimationOnName());
}

void PlayerShooting::DeactivateBonusBullets() {
  PlayerGun* gun = CurrentGun();
  if (engine::Animation* node = gun ? Live(gun->bonusAnimationNode) : nullptr) {
    node->Stop();
    node->Play(gun->BonusAnimationOffName());
  }
  // Cleared even when there is no gun or no animation node, so the bonus ends whether or not its
  // closing clip can play.
  bonusBulletsActive = false;
}

// Only the factor for a pass's first ray changes. The burst factor handed to GetShotRays is
// spreadFactor in hero time too.
void PlayerShooting::ActivateHeroTime() {
  heroTimeActive = true;
  spread = heroTimeSpreadFactor;
}

void PlayerShooting::DeactivateHeroTime() {
  heroTimeActive = false;
  spread = spreadFactor;
}

// Tests the gun's attach node, not the hero's whole body. Viewport coordinates run from 0 to 1
// across the screen, and the test on z is needed because a point behind the camera can also
// project into that range.
bool PlayerShooting::IsOnScreen() const {
  const engine::Camera* camera = Live(cam);
  const engine::Transform* node = GunAttachNode();
  if (!camera || !node) return false;
  const engine::Vector3 view = camera->WorldToViewportPoint(node->position());
  return view.x >= 0.0f && view.x <= 1.0f && view.y >= 0.0f && view.y <= 1.0f && view.z >= 0.0f;
}

bool PlayerShooting::PlayerWantsToShoot(const InputData& input) { return PlayerGun::ShouldFire(input); }

// Clips are compared by name, so a different clip with the same name blocks as well. Empty entries
// in the list are skipped.
bool PlayerShooting::BlockingClipPlays() const {
  const PlayerAnimation* animation = Live(playerAnimation);
  if (!animation) return false;
  const std::string& current = animation->CurrentClipName();
  if (current.empty()) return false;
  return std::any_of(blockingAnimation.begin(), blockingAnimation.end(), [&](const auto& ref) {
    const engine::AnimationClip* clip = Live(ref);
    return clip && clip->name() == current;
  });
}

// Ends the burst, so the next shot starts a new one. If the burst stayed open, that shot would
// step `lastFired` on from its old value, and the gun could make up for the pause with extra
// shots.
void PlayerShooting::StopShooting() {
  if (PlayerGun* gun = CurrentGun()) gun->StoppedShooting();
}

void PlayerShooting::Update() {
  PlayerGun* gun = CurrentGun();
  const Health* own = Live(health);
  // When one of these fails the frame ends here, before SmoothAim as well, so the arm keeps its
  // present pose until the hero may act again.
  if (!activated || (own && !own->Alive()) || !IsOnScreen() || BlockingClipPlays() || !gun) {
    StopShooting();
    return;
  }
  const InputManager::InputDataList& inputs = InputManager::inputData();
  InfoMessage* banner = Live(infoMessage);
  // Asked for again in each frame while the clip is empty; ReloadCurrentGun takes the banner down.
  if (gun->NeedsReload() && banner) {
    banner->Display(gun->TotalAmmoLeft() > 0 ? infoMessageReloadText : infoMessageOutOfAmmoText, false, false);
  }
  // An empty clip is reloaded here, once the touch has ended or the jump penalty holds fire.
  // AimOver goes first because it schedules an AutoReload, which the routine started next cancels
  // at its beginning; in the other order that automatic reload would stay pending.
  if (inputs.empty() || reloading || jumpingPenalty) {
    gun->StoppedShooting();
    if (gun->NeedsReload() && !reloading) {
      AimOver();
      StartCoroutine(ReloadCurrentGun(false));
    }
  } else if (const InputData* input = inputs.front().get(); input && PlayerWantsToShoot(*input)) {
    // Aiming and warming up come before the firing test, so CanFire judges the gun with this
    // frame's warm-up. While the touch is held on an empty clip the gun only clicks; the reload
    // waits for the release.
    Aim(input->position);
    gun->WarmUp();
    if (gun->NeedsReload()) {
      gun->FireEmpty(heroTimeActive);
    } else {
      FiringLoop(*input);
    }
  }
  // Comes after Aim so that a new target is followed in the same frame. It also runs without a
  // touch, which eases the arm back to rest.
  SmoothAim();
}

void PlayerShooting::FiringLoop(const InputData& input) {
  const engine::Camera* camera = Live(cam);
  if (!camera) return;
  // A pass that fires nothing changes nothing that would end the loop (the same aim ray again, or
  // new scatter that may miss again), so the frame's firing ends with it.
  for (PlayerGun* gun = CurrentGun(); gun && gun->CanFire(input, heroTimeActive) && !gun->NeedsReload();
       gun = CurrentGun()) {
    if (!ShootRays(camera->ScreenPointToRay(input.position))) break;
  }
}

// The two velocities are members because SmoothDamp carries its speed from frame to frame;
// resetting them each frame would make the motion start from rest every time.
void PlayerShooting::SmoothAim() {
  const float dt = engine::Time::deltaTime();
  constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
  if (engine::AnimationState* yaw = aimRecoilAnimationState.Get()) {
    yaw->SetNormalizedTime(engine::Mathf::SmoothDamp(yaw->normalizedTime(), yawTarget, yawVelocity, aimBlendTime,
                                                     kNoSpeedLimit, dt));
  }
  if (engine::AnimationState* pitch = aimRotationPitchAnimationState.Get()) {
    pitch->SetNormalizedTime(engine::Mathf::SmoothDamp(pitch->normalizedTime(), pitchTarget, pitchVelocity,
                                                       aimBlendTime, kNoSpeedLimit, dt));
  }
}

void PlayerShooting::Aim(const engine::Vector3& aimAtScreenLocation) {
  // A reload waiting from an earlier AimOver is dropped, so continued aiming keeps putting it off.
  CancelInvoke(kAutoReload);
  const engine::Camera* camera = Live(cam);
  const engine::Transform* node = GunAttachNode();
  if (camera && node) {
    // The targets are the touch's offset from the arm in viewport units, centred on 0.5. A touch
    // at height 0.7 with the arm at 0.4 gives a pitch of 0.8, and a touch level with the arm gives
    // the middle of the clip.
    const engine::Vector3 touch = camera->ScreenToViewportPoint(aimAtScreenLocation);
    const engine::Vector3 arm = camera->WorldToViewportPoint(node->position());
    pitchTarget = touch.y - arm.y + 0.5f;
    yawTarget = touch.x - arm.x + 0.5f;
  }
  const PlayerMovement* movement = Live(playerMovement);
  ShotLaunchers::SetAnchorActive(bulletTracerAnchor, movement && movement->State() == MovementState::Run);
  if (PlayerAnimation* animation = Live(playerAnimation)) {
    const PlayerAnimationType current = animation->CurrentAnimation();
    // In the air only JumpShoot will do, while on the ground a cartwheel is left to finish. Each
    // change is sampled at once, before the muzzle's position is read further down.
    if (jumping) {
      if (current != PlayerAnimationType::JumpShoot) {
        animation->PlayAnimation(PlayerAnimationType::JumpShoot, true, true);
        animation->Sample();
      }
    } else if (current != PlayerAnimationType::Aim && current != PlayerAnimationType::Cartwheel) {
      animation->PlayAnimation(PlayerAnimationType::Aim, true, false);
      animation->Sample();
    }
  }
  // A pending AimOver means that the hero is already aiming, so OnAim goes out only at the start
  // of an aim and not on every frame of it. The old timer is cancelled because a new one is set
  // below.
  if (IsInvoking(kAimOver)) {
    CancelInvoke(kAimOver);
  } else {
    gameObject()->SendMessage(kOnAim, engine::Value(), engine::SendMessageOptions::RequireReceiver);
  }
  // A hold of 0 or less, or the override, means no blending: the arm snaps to the targets and the
  // aim lasts 1 second. Otherwise SmoothAim does the turning and aimTime is the hold.
  float hold = overrideAimTimeWithAnimationLength ? 0.0f : aimTime;
  if (hold <= 0.0f) {
    SetAimStates(pitchTarget, yawTarget);
    hold = 1.0f;
  }
  const PlayerGun* gun = CurrentGun();
  if (const engine::Transform* muzzle = gun ? gun->MuzzleFlashNode() : nullptr)
    ShotLaunchers::MoveAnchor(bulletTracerAnchor, muzzle->position());
  // Set again by each Aim, so AimOver comes `hold` seconds after the last aiming frame, not after
  // the first.
  Invoke(kAimOver, hold);
}

void PlayerShooting::AimOver() {
  pitchTarget = yawTarget = 0.5f;
  // Update and OnRespawnAnimationOver also call this directly, so a timer still pending has to go
  // or the aim would end twice.
  CancelInvoke(kAimOver);
  gameObject()->SendMessage(kOnAimOver, engine::Value(), engine::SendMessageOptions::RequireReceiver);
  ShotLaunchers::SetAnchorActive(bulletTracerAnchor, false);
  PlayerAnimation* animation = Live(playerAnimation);
  if (animation && !animation->Blocking()) animation->CrossFadeIdleAnimation();
  // A gun with rounds left waits longer, an empty one only for the fade. With a fade of 0.3, a
  // reloadDelay of 0.3, a warm-up of 0.5 and a coolDownTime of 2, the delay is 0.3 + 0.3 + 1.0 =
  // 1.6 seconds, or 0.8 in hero time.
  float delay = animation ? animation->defaultFadeLength : 0.0f;
  if (const PlayerGun* gun = CurrentGun(); gun && !gun->NeedsReload()) {
    delay += gun->reloadDelay;
    if (gun->reloadAfterCoolDown) delay += gun->WarmUpValue() * gun->coolDownTime;
  }
  if (heroTimeActive) delay *= 0.5f;
  Invoke(kAutoReload, delay);
}

void PlayerShooting::AutoReload() {
  if (autoReload) StartCoroutine(ReloadCurrentGun(true));
}

engine::Routine PlayerShooting::ReloadCurrentGun(bool automaticReload) {
  // Shots carry this number, so those fired between two reload attempts share it. It goes up even
  // when the gun turns out to have nothing to reload.
  ++sprayID;
  CancelInvoke(kAutoReload);
  PlayerGun* gun = CurrentGun();
  if (!gun || !gun->CanReload()) co_return;
  // Only a reload forced by an empty clip holds fire. An automatic one leaves the flag false, so a
  // new touch can shoot while its animation plays.
  reloading = !automaticReload;
  // A forced reload waits for the gun to cool where it asks for that; for an automatic one AimOver
  // has already added the cooling time to its delay. The gun is fetched again each frame because
  // it may go away during the wait.
  if (!automaticReload) {
    while ((gun = CurrentGun()) && gun->WarmUpValue() > 0.0f && gun->reloadAfterCoolDown) co_await engine::NextFrame();
    if (!gun) {
      reloading = false;
      co_return;
    }
  }
  InfoMessage* banner = Live(infoMessage);
  if (gun->TotalAmmoLeft() <= 0) {
    // Switching guns ends this routine at its next wait. Without a default gun the spent one stays
    // and nothing new is announced.
    InitialiseGun(defaultGun.Get());
    if (banner) {
      // The old gun may have been destroyed by now, so its pointer serves only for the comparison
      // and is not followed.
      if (const PlayerGun* fresh = CurrentGun(); fresh && fresh != gun) banner->QueueDisplay(fresh->displayName, false);
      banner->HideMessage(infoMessageOutOfAmmoText);
    }
  } else if (banner) {
    banner->HideMessage(infoMessageReloadText);
  }
  // Fetched again because the branch above may have replaced the gun. The clip is filled before
  // the animation starts, so during a forced reload it is the `reloading` flag that holds fire,
  // not an empty clip.
  gun = CurrentGun();
  if (gun) gun->Reload();
  // At the end of a level the animation is skipped; the clip is already full.
  if (ChopperReached::levelEnded()) {
    reloading = false;
    co_return;
  }
  PlayerAnimation* animation = Live(playerAnimation);
  // Captures by reference, so the second call below uses the `animation` pointer as refreshed
  // after the wait. Without a player animation it gives 0.
  const auto playReload = [&] {
    return animation ? animation->CrossFadeAnimationInternal(PlayerAnimationType::Reload, false,
                                                             animation->defaultFadeLength,
                                                             engine::QueueMode::CompleteOthers,
                                                             engine::PlayMode::StopSameLayer, true)
                     : 0.0f;
  };
  // Only half of the returned time is waited, so firing is allowed again before the animation is
  // over: a value of 1.2 gives 0.6 seconds.
  co_await engine::WaitForSeconds(playReload() * 0.5f);
  // A long reload plays the animation a second time and waits for all of it. With 1.2 returned
  // both times that makes 0.6 + 1.2 = 1.8 seconds and one extra frame.
  if ((gun = CurrentGun()) && gun->longReload) {
    co_await engine::NextFrame();
    animation = Live(playerAnimation);
    co_await engine::WaitForSeconds(playReload());
  }
  reloading = false;
}

// Acts only if an aim or an automatic reload was pending. A pending aim is closed with OnAimOver
// so that each OnAim keeps its partner, both timers are dropped, and pauseReload records that a
// reload is owed.
void PlayerShooting::OnBlockingAnimationStart() {
  const bool aimPending = IsInvoking(kAimOver);
  if (!IsInvoking(kAutoReload) && !aimPending) return;
  if (aimPending) gameObject()->SendMessage(kOnAimOver, engine::Value(), engine::SendMessageOptions::RequireReceiver);
  CancelInvoke(kAutoReload);
  CancelInvoke(kAimOver);
  pauseReload = true;
  pitchTarget = yawTarget = 0.5f;
}

void PlayerShooting::OnBlockingAnimationEnd() {
  // If the hero is aiming again, his own AimOver will schedule the reload, so none is started here
  // and pauseReload stays set.
  if (!pauseReload || IsInvoking(kAimOver)) return;
  StartCoroutine(ReloadCurrentGun(true));
  pauseReload = false;
}

// Two separate states: the penalty blocks shooting for jumpBlockTime, while `jumping` lasts until
// OnGrounded and picks the JumpShoot pose. Landing early does not lift the penalty.
void PlayerShooting::OnJump() {
  jumpingPenalty = true;
  jumping = true;
  Invoke(kJumpPenaltyOver, jumpBlockTime);
}

void PlayerShooting::OnGrounded() { jumping = false; }

void PlayerShooting::OnKill(bool /*gameOver*/) {
  if (PlayerGun* gun = CurrentGun()) gun->ResetGunAmmo();
  pitchTarget = yawTarget = 0.5f;
  // Sets the rest pose and samples it now, because disabling the component below ends the updates
  // that would otherwise ease the arm back.
  SetAimStates(pitchTarget, yawTarget);
  if (engine::Animation* node = Live(recoilAnimationNode)) node->Sample();
  CancelInvoke(kAutoReload);
  CancelInvoke(kAimOver);
  SetEnabled(false);
  useStartingGun = true;
}

void PlayerShooting::OnRespawn(bool /*replenishHealth*/) {
  if (PlayerGun* gun = CurrentGun()) gun->ResetGunAmmo();
}

// Enabling comes first and refills the gun through OnEnable; AimOver then brings the hero back to
// idle and schedules the automatic reload.
void PlayerShooting::OnRespawnAnimationOver() {
  SetEnabled(true);
  AimOver();
}

// ---- One firing pass ----

void PlayerShooting::Fire() {
  // Called once for a pass that finds a target, however many rays it has, so the achievements
  // count passes and not bullets.
  PlayerGun* gun = CurrentGun();
  if (!gun) return;
  switch (gun->weaponType) {
    case WeaponType::LightMachineGun:
      InGameAchievementManager::ReportAchievement("rambro", 1);
      break;
    case WeaponType::ChickenLauncher:
      InGameAchievementManager::ReportAchievement("clucking_mad", 1);
      break;
    case WeaponType::PistolSilenced:
      InGameAchievementManager::ReportAchievement("bondage", 1);
      break;
    default:
      break;
  }
  // Guns that launch projectiles always kick the cursor; instant-ray guns do so only when the
  // cursor's flag asks for it.
  if (PCCustomCursor* cursor = Live(pcCursor);
      cursor && (cursor->useForPowerWeapons || gun->projectileType != ProjectileType::InstantRay)) {
    cursor->Shoot();
  }
  // Comes before the hits are dealt: the time since the shot that goes to tracers and projectiles
  // is measured from LastFired, which this shot moves on.
  gun->Fire(bonusBulletsActive, heroTimeActive);
  engine::Animation* node = Live(recoilAnimationNode);
  if (const engine::AnimationClip* clip = Live(recoilDetailAnimation); node && clip) {
    // Without the stop, a shot fired while the clip still plays would not start the recoil from
    // its beginning.
    node->Stop(clip->name());
    node->Play(clip->name());
  }
}

void PlayerShooting::GetRayHitsList(std::vector<engine::RaycastHit>& hits, float& bestGuessDistance,
                                    const engine::Ray& ray, float length, float autoAimRadius, float spreadAngle,
                                    bool powerWeapon) {
  // Found hits are added to `hits`, which the caller has to clear, and `bestGuessDistance` is left
  // alone when nothing is found. queryHits_ is scratch space, so the code relies on each physics
  // query replacing its contents.
  const PlayerGun* gun = CurrentGun();
  // Enemy projectiles first, for a gun that can shoot them.
  engine::Physics::RaycastAll(ray, queryHits_, engine::Physics::kInfinity, dangerBulletLayers);
  // An ordinary shot stops at enemy projectiles. A power shot goes on to look for enemies as well,
  // and the enemy hits are then added behind these.
  if (!queryHits_.empty() && gun && gun->canShootDangerBullets) {
    hits.insert(hits.end(), queryHits_.begin(), queryHits_.end());
    SortByDistance(hits);
    bestGuessDistance = std::min_element(queryHits_.begin(), queryHits_.end(), Nearer)->distance;
    if (!powerWeapon) return;
  }

  // Enemies: the full auto-aim sphere, and a narrow one that shrinks with the recoil.
  engine::Physics::SphereCastAll(ray, autoAimRadius, charlieHitsList, length, charlieLayers);
  // With an auto-aim radius of 1 this is 0.4 at an angle of 0, 0.2 at 1, and 0.02 from 1.9
  // upwards, where the floor of 0.1 keeps the sphere from shrinking to nothing or turning
  // negative.
  const float narrow = autoAimRadius * 0.2f * std::max(2.0f - spreadAngle, 0.1f);
  engine::Physics::SphereCastAll(ray, narrow, queryHits_, length, noAutoAimCharlieLayers);
  // An enemy caught by both spheres can stand in the list twice; this does no harm, as only one
  // entry is chosen.
  charlieHitsList.insert(charlieHitsList.end(), queryHits_.begin(), queryHits_.end());
  SortByDistance(charlieHitsList);

  // With no enemy near the line there is nothing to bend the shot towards, so it takes what lies
  // on the plain ray.
  if (charlieHitsList.empty()) {
    engine::Physics::RaycastAll(ray, queryHits_, length, playerShootableLayers);
    hits.insert(hits.end(), queryHits_.begin(), queryHits_.end());
    if (!hits.empty()) {
      SortByDistance(hits);
      bestGuessDistance = hits.front().distance;
    }
    return;
  }

  // The enemy whose hit point lies most nearly along the ray; the nearer one keeps a tie.
  const engine::Vector3 d = NormalisedOrZero(ray.direction);
  const engine::RaycastHit* chosen = nullptr;
  float best = -std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit : charlieHitsList) {
    // The cosine of the angle to the ray, less 1: 0 for a point on the line, about -0.06 at 20
    // degrees and -1 at a right angle. The list is sorted by distance and the test is strict, so
    // the nearer of two equal hits stays chosen.
    const float value = std::abs(glm::dot(d, NormalisedOrZero(hit.point - ray.origin))) - 1.0f;
    if (value > best) {
      best = value;
      chosen = &hit;
    }
  }
  // `chosen` is set here, because the list is not empty and the first value beats minus infinity.
  // It points into charlieHitsList, so refilling queryHits_ below leaves it valid.
  bestGuessDistance = chosen->distance;
  // A hit point at the ray's origin (a sphere that starts inside the enemy) gives no line of its
  // own: the line to it is the ray itself.
  engine::Vector3 toward = NormalisedOrZero(chosen->point - ray.origin);
  if (toward == engine::Vector3(0.0f)) toward = d;
  const engine::Collider* chosenCollider = chosen->collider;
  // This is the auto-aim itself: the search runs along the line to the enemy's hit point instead
  // of the line that was aimed.
  engine::Physics::RaycastAll(ray.origin, toward, queryHits_, length, playerShootableLayers);
  SortByDistance(queryHits_);
  if (!queryHits_.empty()) {
    bestGuessDistance = queryHits_.front().distance;
    // Something stands in between: the shot keeps its own line.
    if (queryHits_.front().collider != chosenCollider) {
      // Replaces the bent line's hits with those of the aimed ray, while the best guess keeps the
      // distance of the obstacle. If the bent line met nothing at all, nothing is added and the
      // guess stays at the enemy's distance.
      engine::Physics::RaycastAll(ray, queryHits_, engine::Physics::kInfinity, playerShootableLayers);
      SortByDistance(queryHits_);
    }
  }
  hits.insert(hits.end(), queryHits_.begin(), queryHits_.end());
}

// Returns whether the gun fired, which needs at least one hit with a live Shootable; FiringLoop
// stops on false.
bool PlayerShooting::ShootRays(const engine::Ray& aimRay) {
  PlayerGun* gun = CurrentGun();
  if (!gun) return false;
  const engine::Camera* camera = Live(cam);
  const float cap = camera ? Health::GetFurthestActiveHealthDistance(*camera) : kNoDistance;
  ProjectileType kind = gun->projectileType;
  // Bonus bullets turn a bullet gun into an instant-ray gun for this pass. A ballistic gun keeps
  // its kind and takes its own bonus path below.
  if (kind == ProjectileType::Bullet && bonusBulletsActive) kind = ProjectileType::InstantRay;
  float radius = platformCorrectedBulletRadius *
                 (kind == ProjectileType::Bullet ? gun->bulletAimMultiplier : gun->autoAimMultiplier);
  // A power shot goes through: it deals with each Shootable in the ray's list, where an ordinary
  // one stops at the first.
  const bool power = bonusBulletsActive || gun->powerWeapon;
  rayHitsList.clear();
  float guess = kNoDistance;
  AccuracyCounter* accuracy = Live(accuracyCounter);

  if (kind != ProjectileType::InstantRay) {
    GetRayHitsList(rayHitsList, guess, aimRay, engine::Physics::kInfinity, radius, 0.0f, false);
    // Scatter narrows as the target gets further away: a guess of 100 gives 0.67, and from about
    // 212 on the floor of 0.3 holds.
    const float h = std::max(1.0f - 0.0033f * guess, 0.3f);
    // This refers to the gun's own list, which the next GetShotRays refills, so the gun must not
    // be asked for rays again until the loop is done.
    const std::vector<engine::Ray>& rays = gun->GetShotRays(aimRay, camera, h * spread, h * spreadFactor);
    // Only the first hit with a live Shootable counts. The whole burst is launched at it and the
    // pass returns from inside the loop.
    for (const engine::RaycastHit& hit : rayHitsList) {
      Shootable* shootable = ShootableOf(hit);
      if (!shootable) continue;
      Fire();
      // Keeps the aim point no further out than the furthest active health: a guess of 50 with a
      // cap of 30 aims at 30.
      const float distance = std::min(guess, cap);
      for (const engine::Ray& ray : rays) {
        if (accuracy) accuracy->AddShot();
        // In this case the scattered rays only set the number of shells; each one goes to the same
        // hit point.
        if (kind == ProjectileType::Ballistic && bonusBulletsActive) {
          const engine::Transform* muzzle = gun->MuzzleFlashNode();
          ShootInstantBallistic(hit, shootable, gun->bonusBulletTracer.Get(),
                                muzzle ? muzzle->position() : transform()->position());
        } else if (kind == ProjectileType::Ballistic) {
          ShootBallistic(ray.origin + distance * ray.direction, shootable);
        } else {
          ShootBullet(ray.origin + distance * ray.direction, shootable);
        }
      }
      return true;
    }
    return false;
  }

  const std::vector<engine::Ray>& rays = gun->GetShotRays(aimRay, camera, spread, spreadFactor);
  bool fired = false;
  bool anyAccurate = false;
  for (const engine::Ray& ray : rays) {
    if (accuracy) accuracy->AddShot();
    rayHitsList.clear();
    float rayGuess = kNoDistance;
    GetRayHitsList(rayHitsList, rayGuess, ray, engine::Physics::kInfinity, radius, gun->BulletRecoil(), power);
    if (!rayHitsList.empty()) {
      // Numbers the targets along one ray, starting at 1. ShootInstantRay uses the number to show
      // effects for the first target and passes it on as the shot's power.
      std::int32_t count = 0;
      for (const engine::RaycastHit& hit : rayHitsList) {
        Shootable* shootable = ShootableOf(hit);
        if (!shootable) continue;
        if (!fired) {
          Fire();
          fired = true;
        }
        ++count;
        const engine::Transform* muzzle = gun->MuzzleFlashNode();
        bool accurate = false;
        ShootInstantRay(hit, ray, shootable, count,
                        (bonusBulletsActive ? gun->bonusBulletTracer : gun->bulletTracer).Get(),
                        bonusBulletsActive ? gun->damage * 2.0f : gun->damage, gun->bulletForce, gun->weaponType,
                        muzzle ? muzzle->position() : transform()->position(), screenHitEffect.Get(), hit.point,
                        engine::Time::time() - gun->LastFired(), true,
                        Live(playerMovement) ? playerMovement->Jumped() : false, bonusBulletsActive, accurate);
        anyAccurate = anyAccurate || accurate;
        if (!power) break;
      }
    }
    // The first ray has the full radius and the later rays of the burst the secondary one, so the
    // extra pellets get an auto-aim of their own size.
    radius = secondaryBulletRadiusCharlie * gun->autoAimMultiplier;
  }
  // One accurate ray is enough to keep the streak. A pass that hits nothing resets it too.
  if (!anyAccurate) InGameAchievementManager::ResetAchievement("ace");
  return fired;
}

void PlayerShooting::ShootInstantRay(const engine::RaycastHit& hitInfo, const engine::Ray& ray, Shootable* shootable,
                                     std::int32_t shotCount, const engine::GameObject* bulletTracer, float damage,
                                     float weaponForce, WeaponType weaponType, const engine::Vector3& origin,
                                     const engine::GameObject* screenHit, const engine::Vector3& screenHitPosition,
                                     float timeSinceShot, bool autoPickupCoins, bool jumped, bool bonusShot,
                                     bool& wasAccurate) {
  wasAccurate = false;
  if (!IsLive(shootable)) return;
  // Effects belong to the first target on the ray. Further ones get them only for a head whose
  // owner is still alive, which has to be read before Shot below can change it.
  bool showEffects = shotCount == 1;
  if (!showEffects && shootable->victomType == VictomType::Head) {
    const Health* target = shootable->GetHealth();
    showEffects = IsLive(target) && target->Alive();
  }
  if (showEffects) {
    // The target's own effect appears at the hit point; without one the general effect appears at
    // the position passed in. The tracer flies to that passed position in both cases.
    const engine::GameObject* effect = shootable->GetScreenHitEffect();
    engine::Vector3 at = hitInfo.point;
    if (!IsLive(effect)) {
      effect = screenHit;
      at = screenHitPosition;
    }
    if (IsLive(effect)) ObjectPoolManager::InstantiatePooled(effect, at, kNoRotation);
    if (IsLive(bulletTracer)) {
      if (engine::GameObject* tracer = ObjectPoolManager::InstantiatePooled(bulletTracer, origin, kNoRotation))
        ShotLaunchers::SpawnTracer(*tracer, bulletTracerAnchor, screenHitPosition, timeSinceShot);
    }
  }

  OnShotParameters shot;
  shot.point = hitInfo.point;
  shot.direction = ray.direction;
  shot.countAccuracy = true;
  shot.damage = damage;
  shot.weaponType = weaponType;
  shot.shotPower = shotCount;
  shot.autoPickupCoins = autoPickupCoins;
  shot.jumping = jumped;
  shot.bonusBulletsActive = bonusShot;
  shot.sprayID = sprayID;
  // The push is decided after the shot: a kill frees a kinematic body to be knocked back. The shot
  // may also end the target, so the body is held by handle and the flag read before.
  const engine::Ref<engine::Rigidbody> bodyRef(hitInfo.rigidbody);
  const bool useBulletForce = shootable->useBulletForce;
  // Shot reports back through its argument: countedAccuracy is read from the same object
  // afterwards.
  shootable->Shot(shot);
  wasAccurate = shot.countedAccuracy;

  engine::Rigidbody* pushed = useBulletForce ? Live(bodyRef) : nullptr;
  if (pushed && !pushed->isKinematic) {
    // VelocityChange ignores the body's mass, so light and heavy bodies get the same kick, scaled
    // by the hero's bulletForce times the gun's. The lift goes against gravity and is zero when
    // there is no gravity.
    pushed->AddForceAtPosition(ray.direction * bulletForce * weaponForce, hitInfo.point, engine::ForceMode::VelocityChange);
    pushed->AddForce(-NormalisedOrZero(engine::Physics::gravity()) * upForce, engine::ForceMode::VelocityChange);
  }
}

void PlayerShooting::ShootInstantBallistic(const engine::RaycastHit& hitInfo, Shootable* shootable,
                                           const engine::GameObject* bulletTracer, const engine::Vector3& origin) {
  if (!IsLive(shootable)) return;
  const PlayerGun* gun = CurrentGun();
  if (!gun) return;
  const float sinceShot = engine::Time::time() - gun->LastFired();
  if (IsLive(bulletTracer)) {
    if (engine::GameObject* tracer = ObjectPoolManager::InstantiatePooled(bulletTracer, origin, kNoRotation))
      ShotLaunchers::SpawnTracer(*tracer, origin, hitInfo.point, sinceShot);
  }
  const engine::GameObject* projectile = Live(gun->projectile);
  if (!projectile) return;
  engine::GameObject* shell = ObjectPoolManager::InstantiatePooled(projectile, hitInfo.point, kNoRotation);
  if (!shell) return;
  // The shell is created at the hit point and explodes there, so its time since the shot is 0;
  // only the tracer is given the real delay to make up.
  ShotLaunchers::LaunchAndExplode(*shell, BallisticLaunch{hitInfo.point, shootable, sprayID, gun->weaponType, this, 0.0f,
                                                          true, Live(playerMovement) && playerMovement->Jumped()});
}

// Gives null without a gun, a projectile or a pooled copy. Without a muzzle node the projectile
// starts at the hero's own position.
engine::GameObject* PlayerShooting::SpawnProjectileAtMuzzle() const {
  const PlayerGun* gun = CurrentGun();
  const engine::GameObject* projectile = gun ? Live(gun->projectile) : nullptr;
  if (!projectile) return nullptr;
  const engine::Transform* muzzle = gun->MuzzleFlashNode();
  return ObjectPoolManager::InstantiatePooled(projectile, muzzle ? muzzle->position() : transform()->position(),
                                              kNoRotation);
}

void PlayerShooting::ShootBallistic(const engine::Vector3& ballisticTarget, Shootable* shootable) {
  engine::GameObject* shell = SpawnProjectileAtMuzzle();
  if (!shell) return;
  // Needs no test for null: a shell was spawned, and SpawnProjectileAtMuzzle does that only with a
  // gun in hand.
  const PlayerGun* gun = CurrentGun();
  ShotLaunchers::Launch(*shell, BallisticLaunch{ballisticTarget, shootable, sprayID, gun->weaponType, this,
                                                engine::Time::time() - gun->LastFired(), true,
                                                Live(playerMovement) && playerMovement->Jumped()});
}

void PlayerShooting::ShootBullet(const engine::Vector3& ballisticTarget, Shootable* shootable) {
  engine::GameObject* bullet = SpawnProjectileAtMuzzle();
  if (!bullet) return;
  const PlayerGun* gun = CurrentGun();
  // Unlike a ballistic shell, the bullet also takes along the gun's damage, force and recoil and
  // the hit radius. The initialiser goes by position, so its order has to follow the fields of
  // BulletLaunch.
  ShotLaunchers::LaunchBullet(
      *bullet, BulletLaunch{ballisticTarget, shootable, sprayID, gun->weaponType, gun->damage,
                            platformCorrectedBulletRadius, gun->bulletForce, this, gun->BulletRecoil(),
                            engine::Time::time() - gun->LastFired(), true,
                            Live(playerMovement) && playerMovement->Jumped()});
}

void RegisterPlayerShootingClass() {
  using S = PlayerShooting;
  // The health, movement and accuracy references are not registered as fields; Initialise looks
  // them up. The four methods started by delayed calls have to keep the names given at the top of
  // the file.
  engine::ClassDB::Class<S, engine::Behaviour>("PlayerShooting")
      .Field("cam", &S::cam)
      .Field("playerShootableLayers", &S::playerShootableLayers)
      .Field("charlieLayers", &S::charlieLayers)
      .Field("noAutoAimCharlieLayers", &S::noAutoAimCharlieLayers)
      .Field("dangerBulletLayers", &S::dangerBulletLayers)
      .Field("bulletRadiusCharlie", &S::bulletRadiusCharlie)
      .Field("secondaryBulletRadiusCharlie", &S::secondaryBulletRadiusCharlie)
      .Field("bulletForce", &S::bulletForce)
      .Field("upForce", &S::upForce)
      .Field("jumpBlockTime", &S::jumpBlockTime)
      .Field("startingGun", &S::startingGun)
      .Field("useStartingGun", &S::useStartingGun)
      .Field("defaultGun", &S::defaultGun)
      .Field("aimTime", &S::aimTime)
      .Field("autoReload", &S::autoReload)
      .Field("overrideAimTimeWithAnimationLength", &S::overrideAimTimeWithAnimationLength)
      .Field("gunAttachNodeName", &S::gunAttachNodeName)
      .Field("muzzleFlashMaterialRendererName", &S::muzzleFlashMaterialRendererName)
      .Field("infoMessageReloadText", &S::infoMessageReloadText)
      .Field("infoMessageOutOfAmmoText", &S::infoMessageOutOfAmmoText)
      .Field("activated", &S::activated)
      .Field("spreadFactor", &S::spreadFactor)
      .Field("recoilDetailAnimation", &S::recoilDetailAnimation)
      .Field("recoilAnimationNode", &S::recoilAnimationNode)
      .Field("aimRotationAnimation", &S::aimRotationAnimation)
      .Field("aimRotationPitchAnimation", &S::aimRotationPitchAnimation)
      .Field("bulletTracerAnchor", &S::bulletTracerAnchor)
      .Field("blockingAnimation", &S::blockingAnimation)
      .Field("aimBlendTime", &S::aimBlendTime)
      .Field("playerAnimation", &S::playerAnimation)
      .Field("bonusBulletsActive", &S::bonusBulletsActive)
      .Field("heroTimeSpreadFactor", &S::heroTimeSpreadFactor)
      .Method("OnPostLoad", &S::OnPostLoad)
      .Method("SetActivated", &S::SetActivated)
      .Method("InitialiseGun", &S::InitialiseGun)
      .Method("HideGun", &S::HideGun)
      .Method("ShowGun", &S::ShowGun)
      .Method("ActivateBonusBullets", &S::ActivateBonusBullets)
      .Method("StartBonusBulletEffects", &S::StartBonusBulletEffects)
      .Method("DeactivateBonusBullets", &S::DeactivateBonusBullets)
      .Method("ActivateHeroTime", &S::ActivateHeroTime)
      .Method("DeactivateHeroTime", &S::DeactivateHeroTime)
      .Method("AimOver", &S::AimOver)
      .Method("AutoReload", &S::AutoReload)
      .Method("JumpPenaltyOver", &S::JumpPenaltyOver)
      .Method("OnKill", &S::OnKill)
      .Method("OnRespawn", &S::OnRespawn)
      .Method("OnRespawnAnimationOver", &S::OnRespawnAnimationOver)
      .Method("OnBlockingAnimationStart", &S::OnBlockingAnimationStart)
      .Method("OnBlockingAnimationEnd", &S::OnBlockingAnimationEnd)
      .Method("OnJump", &S::OnJump)
      .Method("OnGrounded", &S::OnGrounded);
}

}  // namespace game
