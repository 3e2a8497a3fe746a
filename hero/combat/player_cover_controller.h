#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"
#include "hero/movement/player_movement.h"

namespace game {

class BlinkerParameters;

// Decides whether enemy bullets can hit the hero by switching collisions between his layers and
// the bullet layers in the global layer matrix: hittable only while exposed, never while jumping,
// just after leaving cover, blinking, dead or off screen. Runs the post-hit and post-respawn
// invulnerability blink.
class PlayerCoverController final : public engine::Behaviour {
 public:
  // Scene data.
  engine::LayerMask heroLayers;
  engine::LayerMask filterLayers;
  engine::Ref<BlinkerParameters> invulnerabilityEffect;
  float leaveCoverDelay = 0.3f;

  // State.
  MovementState currentMovementState = MovementState::Run;
  bool leaveCoverProtection = false;
  bool inCover = false;
  bool exposed = false;
  bool invulnerable = false;
  bool dead = false;
  bool onScreen = true;
  bool jumping = false;
  std::vector<int> heroLayersIndicies;
  std::vector<int> filterLayersIndicies;
  float ignoreCollisionTime = 0.0f;
  bool ignoreCollision = false;

  [[nodiscard]] bool ShouldCollideWithBullets() const;
  [[nodiscard]] bool IgnoreCollision() const { return ignoreCollision; }
  [[nodiscard]] float IgnoreCollisionTime() const { return ignoreCollisionTime; }
  void IgnoreLayerMaskCollision(bool ignore);

  void OnPlayerMovementStateChange(MovementState state);

  // Messages.
  void OnAim();
  void OnAimOver();
  void OnJump();
  void OnGrounded();
  void OnDamaged(OnDamagedParameters& parameters);
  void OnKill(bool gameOver);
  void OnRespawnLate(bool replenishHealth);
  void LeaveCoverDelay();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  void Apply() { IgnoreLayerMaskCollision(!ShouldCollideWithBullets()); }
  void CheckTriggerCoverAchevement() const;
  engine::Routine Invulnerability();
  engine::Ref<PlayerMovement> movement_;
};

void RegisterPlayerCoverControllerClass();

}  // namespace game
