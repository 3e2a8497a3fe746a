#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Health;

// The kill callouts of a chicken: overkill (by explosion or bullet), a chain of kills within a
// time-out, and the kills of an unbroken run of frames merged into one multi-kill callout, shown
// in the first frame without a kill. It also tells the level end whether a chicken level passed
// without a chicken killed.
class ChickenAwards final : public engine::Behaviour {
 public:
  // Found at creation.
  engine::Ref<engine::Transform> rigidbodyNode;
  engine::Ref<Health> health;
  // Scene data.
  engine::Vector3 awardSpawnOffset{0.0f};
  DamageType damageTypeOnKill = DamageType::Bullet;
  engine::Ref<engine::GameObject> overKillAward;
  engine::Ref<engine::GameObject> explosionKillAward;
  std::int32_t excessiveDamageThreshold = 4;
  std::int32_t killedFrame = 0;
  std::vector<engine::Ref<engine::GameObject>> multiKillMessages;
  std::vector<engine::Ref<engine::GameObject>> chainKillMessages;
  float chainKillTimeOut = 1.0f;  // seconds of game time
  engine::Ref<engine::GameObject> bestAward;
  engine::Vector3 bestAwardPosition{0.0f};
  engine::Ref<engine::GameObject> bestAwardPending;
  engine::Vector3 bestAwardPositionPending{0.0f};
  bool multikillAwardedByThisChicken = false;

  // The state all chickens share.
  [[nodiscard]] static std::int32_t chickensDead();
  // Build index of the scene in which chickens were last created; -1 before any.
  [[nodiscard]] static std::int32_t lastChickenMission();
  [[nodiscard]] static std::int32_t multiKillCount();
  [[nodiscard]] static engine::Vector3 positionTally();
  [[nodiscard]] static bool multikillAwarded();
  [[nodiscard]] static float lastKillTime();
  [[nodiscard]] static std::int32_t lastKillFrame();
  [[nodiscard]] static std::int32_t chainedKills();

  bool SetBestAward(engine::GameObject* award);
  bool SetBestAward(engine::GameObject* award, const engine::Vector3& position);
  // Called by the level end: reports a chicken level without a chicken killed.
  static void OnLevelFinished();

  void OnDamaged(OnDamagedParameters& parameters);
  void OnKill(bool killed);

  void Awake() override;
  void LateUpdate() override;

 private:
  [[nodiscard]] engine::Vector3 BodyPosition() const;
};

void RegisterChickenAwardsClass();

}  // namespace game
