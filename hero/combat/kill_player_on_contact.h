#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class PlayerAnimationSet;
class PlayerMovement;
class PlayerRollLanding;

// A level hazard (spikes, falls, boulders, blades, mummies) that deals the hero one point of its
// damage type on contact. If he lives on (his armour took the point) it stages a sham death and
// respawns him at his checkpoint once the death clip has played. One contact kill runs at a time;
// the hazard lets him pass until he is alive and able again.
class KillPlayerOnContact final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<PlayerAnimationSet> deathAnimation;
  engine::Ref<engine::GameObject> collisionEffect;
  float collisionResetAdditionalDelay = 0.2f;  // read by nothing
  DamageType damageType = DamageType::Bullet;
  engine::Ref<engine::Collider> ownCollider;
  std::vector<engine::Ref<engine::Collider>> otherOwnColliders;

  OnDamagedParameters parameters;

  [[nodiscard]] static bool playerBeingKilled();
  // The achievement event of a damage type, empty for one that reports nothing.
  [[nodiscard]] static const char* AchievementFor(DamageType type);

  void KillPlayer(const engine::Vector3& collisionPoint, engine::GameObject* hero, engine::Collider* heroCollider);

  // The kill's routines. They run on the hero's movement, not on the hazard, so that a hazard
  // pooled or destroyed mid-sequence cannot leave the hero dead or every hazard disarmed.
  static engine::Routine FakePlayerRespawn(engine::Ref<engine::GameObject> hero, float delay);
  static engine::Routine ContactDeathOver(engine::Ref<PlayerMovement> playerMovement,
                                          engine::Ref<engine::Collider> heroCollider,
                                          engine::Ref<KillPlayerOnContact> hazard,
                                          std::vector<engine::Ref<engine::Collider>> hazardColliders);

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // The hero collider let through again while it may still overlap: the contact the engine begins
  // anew at the next physics step is the same touch, not a second kill.
  [[nodiscard]] bool IsRearmedOverlap(const engine::Collider* heroCollider) const;
  engine::Ref<engine::Collider> rearmedCollider_;
  float rearmedAt_ = -1.0f;
};

void RegisterKillPlayerOnContactClass();

}  // namespace game
