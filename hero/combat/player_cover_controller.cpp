/*
 * Folds a set of flags about the hero into one yes or no: may bullets touch him. Movement changes
 * arrive through an event, the rest as messages and visibility callbacks; a handler sets its flag
 * before it calls Apply, which rewrites the layer matrix from the flags as they stand at that
 * moment. A delayed call ends the protection after leaving cover, and a coroutine ends the blink.
 */
#include "hero/combat/player_cover_controller.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/utilities/layer_mask_utility.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

const engine::Name kInvincible("Invincible");
// Invoke finds its target by this string, so it has to match the method name registered at the end
// of the file.
const engine::Name kLeaveCoverDelay("LeaveCoverDelay");

}  // namespace

void PlayerCoverController::Awake() {
  // The masks are expanded to layer numbers once; a mask changed after Awake has no effect on the
  // pairs switched later.
  heroLayersIndicies = LayerMaskUtility::MaskToIndcies(heroLayers.value);
  filterLayersIndicies = LayerMaskUtility::MaskToIndcies(filterLayers.value);
  if (PlayerMovement* movement = GetComponent<PlayerMovement>()) {
    movement_ = movement;
    movement->stateChanged.Add(this, &PlayerCoverController::OnPlayerMovementStateChange);
  }
}

void PlayerCoverController::OnDestroy() {
  if (PlayerMovement* movement = Live(movement_))
    movement->stateChanged.Remove(this, &PlayerCoverController::OnPlayerMovementStateChange);
}

// Out of cover the exposed flag plays no part: a hero running on screen with every other flag
// clear can be hit. In cover he can be hit only while exposed, and a single protecting flag is
// enough to block bullets.
bool PlayerCoverController::ShouldCollideWithBullets() const {
  return onScreen && !(jumping || leaveCoverProtection || (inCover && !exposed) || invulnerable || dead);
}

void PlayerCoverController::IgnoreLayerMaskCollision(bool ignore) {
  for (int hero : heroLayersIndicies)
    for (int filter : filterLayersIndicies) engine::Physics::IgnoreLayerCollision(hero, filter, ignore);
  ignoreCollision = ignore;
  // The clock restarts on every call, even when the setting stays the same.
  ignoreCollisionTime = 0.0f;
}

void PlayerCoverController::Update() { ignoreCollisionTime += engine::Time::deltaTime(); }

void PlayerCoverController::OnPlayerMovementStateChange(MovementState state) {
  if (currentMovementState == MovementState::Cover) {
    leaveCoverProtection = true;
    inCover = false;
    // Drops a timer left from an earlier exit, which would otherwise cut the new protection short.
    CancelInvoke(kLeaveCoverDelay);
    Invoke(kLeaveCoverDelay, leaveCoverDelay);
  }
  // Runs after the leaving branch, so a change from Cover to Cover ends in cover with no timer
  // pending.
  if (state == MovementState::Cover) {
    CancelInvoke(kLeaveCoverDelay);
    leaveCoverProtection = false;
    inCover = true;
    CheckTriggerCoverAchevement();
  }
  currentMovementState = state;
  Apply();
}

void PlayerCoverController::CheckTriggerCoverAchevement() const {
  if (!exposed && inCover) InGameAchievementManager::ReportAchievement("cover_1", 1);
}

void PlayerCoverController::OnAim() {
  exposed = true;
  Apply();
}

void PlayerCoverController::OnAimOver() {
  // Cleared before the check, which reports only while he is in cover and not exposed.
  exposed = false;
  CheckTriggerCoverAchevement();
  Apply();
}

void PlayerCoverController::OnJump() {
  jumping = true;
  Apply();
}

void PlayerCoverController::OnGrounded() {
  jumping = false;
  Apply();
}

void PlayerCoverController::OnDamaged(OnDamagedParameters& parameters) {
  if (!parameters.killed && parameters.invulnerable) StartCoroutine(Invulnerability());
}

void PlayerCoverController::OnKill(bool /*gameOver*/) {
  dead = true;
  Apply();
}

void PlayerCoverController::OnRespawnLate(bool /*replenishHealth*/) {
  dead = false;
  // No Apply here: the routine sets invulnerable before it applies, so clearing dead opens no gap
  // in which bullets connect.
  StartCoroutine(Invulnerability());
}

void PlayerCoverController::LeaveCoverDelay() {
  leaveCoverProtection = false;
  Apply();
}

void PlayerCoverController::OnBecameVisible() {
  onScreen = true;
  Apply();
}

void PlayerCoverController::OnBecameInvisible() {
  onScreen = false;
  Apply();
}

engine::Routine PlayerCoverController::Invulnerability() {
  invulnerable = true;
  gameObject()->SendMessage(kInvincible, engine::Value(true));
  Apply();
  // Without a live effect there is nothing to wait for, and the protection goes on and off in the
  // same run.
  if (BlinkerParameters* effect = Live(invulnerabilityEffect)) {
    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers);
    effect->targets.assign(renderers.begin(), renderers.end());
    const float length = effect->StartBlink();
    co_await engine::WaitForSeconds(length);
  }
  invulnerable = false;
  gameObject()->SendMessage(kInvincible, engine::Value(false));
  Apply();
}

void RegisterPlayerCoverControllerClass() {
  using C = PlayerCoverController;
  engine::ClassDB::Class<C, engine::Behaviour>("PlayerCoverController")
      .Field("heroLayers", &C::heroLayers)
      .Field("filterLayers", &C::filterLayers)
      .Field("invulnerabilityEffect", &C::invulnerabilityEffect)
      .Field("leaveCoverDelay", &C::leaveCoverDelay)
      .Method("IgnoreLayerMaskCollision", &C::IgnoreLayerMaskCollision)
      .Method("OnAim", &C::OnAim)
      .Method("OnAimOver", &C::OnAimOver)
      .Method("OnJump", &C::OnJump)
      .Method("OnGrounded", &C::OnGrounded)
      .Method("OnDamaged", &C::OnDamaged)
      .Method("OnKill", &C::OnKill)
      .Method("OnRespawnLate", &C::OnRespawnLate)
      .Method("LeaveCoverDelay", &C::LeaveCoverDelay)
      .Method("OnBecameVisible", &C::OnBecameVisible)
      .Method("OnBecameInvisible", &C::OnBecameInvisible);
}

}  // namespace game
