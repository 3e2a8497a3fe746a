#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class GameObject;
}  // namespace engine

namespace game {

// An enemy's visible life, from its placement to its removal: posed on the first frame of its
// spawn clip and hidden at creation; once started, a countdown (faster in slow motion), then the
// spawn clip ("OnSpawn" goes out), the shoot clip, the idle clip after one shoot cycle, a random
// wait, and out again, until it is killed, despawned or, for a one-shot enemy, destroyed after its
// first pop-out. The steps are this component's own delayed calls ("PopOut", "Idle",
// "Deactivate", "Disable"); every step cancels what was scheduled before it schedules the next.
// A hidden enemy sits with all its descendants on the layer "Disabled", its object inactive.
//
// The animation component that creation finds (the first on the object or below) and the one on
// the object itself must be the same: scene data puts it on the enemy's own object.
class CharlieAnimation final : public engine::Behaviour {
 public:
  // Scene data.
  float spawnDelay = 0.0f;
  // A uniform random value in [0, 1] times this is added to the delay.
  float randomSpawnDelay = 0.0f;
  // Visible (normal layers) during the countdown, not only from the spawn on.
  bool imediatelyVisible = false;
  // Hidden and inactive until started; a despawn hides it again.
  bool disableBeforeSpawn = true;
  engine::Ref<engine::AnimationClip> spawnAnimation;
  engine::Ref<engine::AnimationClip> shootAnimation;
  engine::Ref<engine::AnimationClip> idleAnimation;
  engine::Ref<engine::AnimationClip> despawnAnimation;
  // The random wait of the idle phase, both ends included.
  float maxWait = 1.0f;
  float minWait = 0.0f;
  bool deactivateAfterPopout = false;
  bool stopAnimationsOnDespawn = false;
  // Parts that take the no-auto-aim layer (alone, not their descendants) when the layers are
  // restored.
  std::vector<engine::Ref<engine::GameObject>> noAutoAimLayerObject;
  engine::LayerMask noAutoAimLayer;
  // After a pop-out nothing further is scheduled: the shoot clip keeps running.
  bool loopingShoot = false;
  // Run-time state.
  engine::Ref<engine::Animation> animationNode;
  std::int32_t noAutoAimLayerIndex = 0;
  std::int32_t defaultLayer = 0;
  bool defaultLayerSet = false;
  std::int32_t disableLayer = 0;
  // Initialise at creation.
  bool activated = true;
  // StartSpawn and the countdown do nothing while set; a boss phase clears it.
  bool stopSpawn = false;
  std::string spawnAnimationName;
  std::string shootAnimationName;
  std::string idleAnimationName;
  std::string despawnAnimationName;
  // Given to the animation at the spawn so that it is never culled.
  static const engine::AnimationBounds fakeAnimationBounds;
  float updateSpawnDelay = 0.0f;
  bool spawned = false;

  void StartSpawn();
  // Poses the model on the spawn clip's first frame and hides the enemy; before the creation hook
  // it only asks the creation to do so.
  void Initialise();
  void Enable();
  void Disable();
  void SetStarted();
  void ReturnLayersToNormal();
  void Spawn();
  void PopOut();
  void Idle();
  void ResumePopout();
  void Despawn();
  void Deactivate();
  void BecomeInvincible();
  void BecomeVulnerable();
  // The shoot clip's event that the shooting component answers; nothing here.
  void PrepareShot(std::int32_t index);
  void OnKill(bool killed);
  void OnFollowXYZAttach();

  void Awake() override;
  // The countdown.
  void Update() override;

 private:
  [[nodiscard]] engine::Animation* OwnAnimation() const;
  // The running shoot state of the node, or null.
  [[nodiscard]] engine::AnimationState* ShootState() const;
  void SetHealthInvincible(bool invincible);

  bool created_ = false;
};

void RegisterCharlieAnimationClass();

}  // namespace game
