#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "levels/level_objects/cover.h"
#include "levels/level_objects/spawn.h"
#include "levels/level_objects/speed_modifier.h"
#include "levels/level_objects/ui_element_enabler.h"

namespace engine {
class AnimationClip;
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AnimationPlayer;
class FollowXYZ;
class Health;
class PlayerAnimation;
class PlayerAnimationSet;

enum class MovementState : std::int32_t { Cover = 0, Run = 1, Static = 2 };

// Runs the hero along +x from cover point to cover point: speed curves while running and into
// cover, the jump (two unclaimed fingers or the jump key, or a zone's gesture), ground contacts
// with a short grace window, the enemies' aim point, checkpoints and the respawn fix-up. The
// frame step and the messages only raise one-shot flags; the physics step consumes them.
class PlayerMovement final : public engine::Behaviour {
 public:
  using MovementState = game::MovementState;

  static constexpr float kGroundGraceTime = 0.1f;

  // Scene data.
  engine::AnimationCurve stopCurve;
  float coverBoredAnimationTime = 5.0f;
  engine::AnimationCurve speedCurve;
  float jumpVelocity = 0.0f;
  engine::Ref<engine::AudioClip> jumpSound;
  float jumpPitch = 1.0f;
  std::vector<engine::Ref<engine::AnimationClip>> jumpBlockingAnimations;
  engine::Ref<engine::AudioClip> coverSound;
  engine::Ref<engine::Transform> charlieAimNode;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<PlayerAnimationSet> runAnimations;
  engine::Ref<engine::AnimationClip> cameraDefaultPosition;
  float actionButtonHelpThreshold = 5.0f;

  // State.
  float coverBoredActivateTime = 0.0f;
  engine::Ref<PlayerAnimationSet> coverAnimations;
  engine::StaticEvent<MovementState> stateChanged;
  engine::Ref<engine::AnimationClip> spawnCameraAnimation;
  engine::Vector3 spawnLocation{0.0f};
  engine::Ref<FollowXYZ> cameraFollow;
  engine::Ref<AnimationPlayer> cameraMovement;
  float speedModifier = 1.0f;
  MovementState state = MovementState::Run;
  engine::Ref<Health> health;
  float runTime = 0.0f;
  float coverTime = 0.0f;
  std::int32_t grounded = 0;
  bool hitCover = false;
  bool willJump = false;
  bool willRun = false;
  bool tempDeath = false;
  bool climbing = false;
  engine::Ref<Cover> currentCover;
  engine::Vector3 charlieAimNodeOffset{0.0f};
  engine::Vector3 lastCharlieAimNodePosition{0.0f};
  engine::Vector3 runStateStart{0.0f};
  float airTime = 0.0f;
  bool jumped = false;
  engine::Ref<UIElementEnabler> uiEnablerZone;
  float uiEnablerZoneTime = 0.0f;
  bool showingUIEnablerHelp = false;
  bool resetCameraFromRespawn = false;
  bool waitingForFixedUpdateRespawn = false;

  [[nodiscard]] MovementState State() const { return state; }
  [[nodiscard]] bool Jumped() const { return jumped; }
  [[nodiscard]] bool CanJump() const;
  bool Jump();
  void ChangeState(MovementState newState);
  void Run();
  [[nodiscard]] bool AliveAndAble() const;
  void SetClimbing(bool value) { climbing = value; }
  [[nodiscard]] bool IsClimbing() const { return climbing; }
  void OnUIEnablerZoneEnter(UIElementEnabler* enabler);
  void OnUIEnablerZoneExit(UIElementEnabler* enabler);

  // Messages.
  void OnCoverEnter(Cover* cover);
  void OnCoverExit(Cover* cover);
  void OnCoverDisabled(Cover* cover);
  void OnSpawnEnter(Spawn::SpawnParameters& parameters);
  void OnSpeedModifierEnter(SpeedModifier* modifier);
  void OnChopperTriggerEnter();
  void OnGroundEnter(engine::GameObject* ground);
  void OnGroundExit(engine::GameObject* ground);
  void OnKill(bool gameOver);
  void OnRespawn(bool replenishHealth);
  void OnRespawnAnimationOver();

  void Awake() override;
  // Public: the start-game glue runs it when it enables the movement.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void JumpInput();
  void TriggerJump();
  void CoverBoredom();
  void ZoneHelp();
  [[nodiscard]] engine::Rigidbody* Body() const;
  [[nodiscard]] engine::AudioSource* Audio() const;
  [[nodiscard]] PlayerAnimation* Animation() const;
  [[nodiscard]] float Now() const;
};

// Plays the roll clip when the hero lands hard on ground out of cover.
class PlayerRollLanding final : public engine::Behaviour {
 public:
  float rollImpactForceThreshold = 1.0f;
  engine::Ref<engine::GameObject> player;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<PlayerMovement> playerMovement;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

void RegisterPlayerMovementClasses();

}  // namespace game
