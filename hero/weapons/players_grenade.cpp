/*
 * Runs the hero's grenade throw as a cycle driven by the frame's first touch: a fresh press moves
 * Idle to ThrowPrepared, the lift moves it to Throwing, and a delayed call returns it to Idle.
 * While the finger is down, the touch keeps moving the grenade's world target. The throw clip is
 * held still at its prepared pose until the release. Once the clip has played out, the component
 * disables itself and gives control back to PlayerShooting.
 */
#include "hero/weapons/players_grenade.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/animation/player_animation.h"
#include "hero/movement/player_movement.h"
#include "hero/weapons/player_shooting.h"

namespace game {
namespace {

// These three names are scheduled through Invoke, so they must match the method names registered
// at the bottom.
const engine::Name kThrowPrepared("ThrowPrepared");
const engine::Name kGrenadeThrowOver("GrenadeThrowOver");
const engine::Name kSwapBackToGun("SwapBackToGun");
const engine::Name kOnGrenadePrepareThrow("OnGrenadePrepareThrow");
const engine::Name kOnReleaseGrenade("OnReleaseGrenade");
const engine::Name kOnGrenadeThrowOver("OnGrenadeThrowOver");

}  // namespace

void PlayersGrenade::Awake() {
  grenade.owner = this;
  grenadeReleaseNode = TransformExtensions::FindChildRecursive(transform(), grenadeReleaseNodeName);
  if (!Live(cam)) cam = TaggedComponent<engine::Camera>("MainCamera");
  if (!Live(cam)) engine::Log::Error("PlayersGrenade.Start() There is no camera set");
  if (!Live(playerAnimation)) playerAnimation = GetComponent<PlayerAnimation>();
  // Paired with the Remove in OnDestroy, so the movement component keeps no handler to a destroyed
  // object.
  if (auto* movement = GetComponent<PlayerMovement>())
    movement->stateChanged.Add(this, &PlayersGrenade::OnMovementStateChanged);
  if (DynamicBin* bin = DynamicBin::GetInstance()) dynamicBin = bin->transform();
}

void PlayersGrenade::OnDestroy() {
  if (auto* movement = GetComponent<PlayerMovement>())
    movement->stateChanged.Remove(this, &PlayersGrenade::OnMovementStateChanged);
}

void PlayersGrenade::PlayOnHero(engine::AudioClip* clip) {
  if (auto* source = GetComponent<engine::AudioSource>(); source && clip) source->PlayOneShot(clip);
}

void PlayersGrenade::SpawnGrenade() {
  // A swap still pending from the previous throw would disable this component and destroy the new
  // shell.
  CancelInvoke(kSwapBackToGun);
  grenade.SpawnShell(Live(grenadeReleaseNode));
  if (PlayerAnimation* animation = Live(playerAnimation)) {
    animation->PlayAnimation(PlayerAnimationType::Throw, false, true);
    // ThrowPrepared may have left the clip's speed at 0.
    animation->SetAnimationSpeed(PlayerAnimationType::Throw, 1.0f);
  }
  Invoke(kThrowPrepared, prepareThrowTime);
}

void PlayersGrenade::ThrowPrepared() {
  // On a quick tap the throw starts before this delayed call arrives; stopping the clip then would
  // freeze the hero mid-throw.
  if (state == GrenadeThrowState::Throwing) return;
  if (PlayerAnimation* animation = Live(playerAnimation))
    animation->SetAnimationSpeed(PlayerAnimationType::Throw, 0.0f);
}

void PlayersGrenade::Update() {
  grenade.Update();
  const InputManager::InputDataList& records = InputManager::inputData();
  if (records.empty() || !records.front()) return;
  const InputData& record = *records.front();
  if (record.processed) return;
  // A finger already down when the component takes over starts nothing; a new press is needed.
  if (state == GrenadeThrowState::Idle && record.phase != engine::TouchPhase::Began) return;
  // Runs before the trajectory line is spawned and before the throw, so both follow this frame's
  // touch position.
  CalculateNadeTarget(engine::Vector2(record.position));
  if (state == GrenadeThrowState::Idle) {
    grenade.SpawnTrajectoryLine(Live(grenadeReleaseNode));
    state = GrenadeThrowState::ThrowPrepared;
    gameObject()->SendMessage(kOnGrenadePrepareThrow, engine::SendMessageOptions::DontRequireReceiver);
    PlayOnHero(Live(grenadePrepSound));
  }
  // Leaving Idle takes a Began touch, so a preparation and its throw never share a frame.
  if (record.phase == engine::TouchPhase::Ended && state == GrenadeThrowState::ThrowPrepared) ThrowGrenade();
}

// Without a camera the previous target stays.
void PlayersGrenade::CalculateNadeTarget(engine::Vector2 screenPoint) {
  const engine::Camera* camera = Live(cam);
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint, 0.0f));
  const auto distance = static_cast<float>(maxDistance);
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(ray, 0.1f, hit, distance, ShootableLayers)) {
    grenade.worldTarget = hit.point;
  } else {
    // Nothing hit: the target is the point exactly maxDistance along the ray. With maxDistance 50,
    // origin (0,0,0) and direction (0,0,2), it is (0,0,50).
    grenade.worldTarget = ray.origin + glm::normalize(ray.direction) * distance;
  }
}

void PlayersGrenade::ThrowGrenade() {
  // Enabled without a grenade in hand (scene data), a lift of the finger has nothing to throw.
  if (!IsHoldingGrenade()) return;
  state = GrenadeThrowState::Throwing;
  ReleaseGrenade();
  float left = 0.0f;
  if (PlayerAnimation* animation = Live(playerAnimation)) {
    // Jumping to the prepared pose gives a quick tap and a long hold the same remaining clip. With
    // prepareThrowTime 0.4 and a clip of 1.0 seconds, 0.6 is left at speed 1.
    animation->SetAnimationTime(PlayerAnimationType::Throw, prepareThrowTime);
    animation->SetAnimationSpeed(PlayerAnimationType::Throw, 1.0f);
    left = animation->GetAnimationPlayTimeLeft(PlayerAnimationType::Throw);
  }
  // Without an animation the delay is 0. A grenade spawned during the wait cancels only the swap,
  // so this call still brings the state back to Idle.
  Invoke(kGrenadeThrowOver, left);
  Invoke(kSwapBackToGun, left);
}

void PlayersGrenade::ReleaseGrenade() {
  gameObject()->SendMessage(kOnReleaseGrenade, engine::SendMessageOptions::DontRequireReceiver);
  grenade.FireShell(Live(dynamicBin));
  PlayOnHero(Live(grenadeThrowSound));
}

void PlayersGrenade::GrenadeThrowOver() {
  state = GrenadeThrowState::Idle;
  gameObject()->SendMessage(kOnGrenadeThrowOver, engine::SendMessageOptions::DontRequireReceiver);
}

void PlayersGrenade::SwapBackToGun() {
  // Goes first so that grenade and gun are not both enabled to read the same touch.
  SetEnabled(false);
  // Enabling the hero's shooting refills his gun.
  if (auto* shooting = GetComponent<PlayerShooting>()) {
    shooting->SetEnabled(true);
    shooting->ShowGun();
  }
  grenade.DestroyShell();
}

void RegisterPlayersGrenadeClass() {
  using G = PlayersGrenade;
  engine::ClassDB::Enum<G::GrenadeThrowState>("PlayersGrenade.GrenadeThrowState",
                                              {{"Idle", G::GrenadeThrowState::Idle},
                                               {"ThrowPrepared", G::GrenadeThrowState::ThrowPrepared},
                                               {"Throwing", G::GrenadeThrowState::Throwing}});
  engine::ClassDB::Class<G, engine::Behaviour>("PlayersGrenade")
      .Field("cam", &G::cam)
      .Field("prepareThrowTime", &G::prepareThrowTime)
      .Field("grenade", &G::grenade)
      .Field("grenadeReleaseNodeName", &G::grenadeReleaseNodeName)
      .Field("ShootableLayers", &G::ShootableLayers)
      .Field("grenadePrepSound", &G::grenadePrepSound)
      .Field("grenadeThrowSound", &G::grenadeThrowSound)
      .Field("maxDistance", &G::maxDistance)
      .Method("SpawnGrenade", &G::SpawnGrenade)
      .Method("ThrowPrepared", &G::ThrowPrepared)
      .Method("ThrowGrenade", &G::ThrowGrenade)
      .Method("ReleaseGrenade", &G::ReleaseGrenade)
      .Method("GrenadeThrowOver", &G::GrenadeThrowOver)
      .Method("SwapBackToGun", &G::SwapBackToGun)
      .Method("OnKill", &G::OnKill);
}

}  // namespace game
