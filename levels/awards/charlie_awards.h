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

class CharlieShooting;
class Health;

// The kill callouts of an enemy. While it is damaged and killed it offers candidates (power shot,
// same-spray chain, head-shot streak, barrel, overkill, quick draw, rapid kill) and keeps the best;
// at the end of each frame the kills of an unbroken run of frames are merged into one multi-kill
// callout at their average position, held by the first award component that claims it, and the
// chosen callout is shown in the first frame without a kill. The run, the chain and the head-shot
// streak are shared by all enemies; the combo counter ends the streak.
class CharlieAwards final : public engine::Behaviour {
 public:
  static constexpr std::int32_t HEADSHOT_STREAK_START = 2;
  static constexpr std::int32_t firstChainKillThreshold = 2;

  // Found at creation.
  engine::Ref<engine::Transform> rigidbodyNode;
  engine::Ref<Health> health;
  // Scene data.
  engine::Vector3 awardSpawnOffset{0.0f};
  engine::Ref<engine::GameObject> quickDrawAward;
  std::vector<engine::Ref<CharlieShooting>> shootingScripts;  // found at creation
  engine::Ref<engine::GameObject> overKillAward;
  std::int32_t excessiveDamageThreshold = 8;
  std::int32_t killedFrame = 0;
  // Index kills - 2 (power - 2), the last entry for more.
  std::vector<engine::Ref<engine::GameObject>> multiKillMessages;
  std::vector<engine::Ref<engine::GameObject>> powerKillMessages;
  engine::Ref<engine::GameObject> rapidKill;
  std::vector<engine::Ref<engine::GameObject>> chainKillMessages;
  engine::Ref<engine::GameObject> headShotStreak;
  bool headShotCounted = false;
  engine::Ref<engine::GameObject> bestAward;
  engine::Vector3 bestAwardPosition{0.0f};
  // Damage messages this frame.
  std::int32_t frameDamagedCount = 0;
  engine::Ref<engine::GameObject> barrelKillAward;
  // Shot power of the killing power shot; 0 when none.
  std::int32_t powerShotDeath = 0;
  engine::Ref<engine::GameObject> bestAwardPending;
  engine::Vector3 bestAwardPositionPending{0.0f};

  // The state all enemies share.
  [[nodiscard]] static std::int32_t multiKillShotgunCount();
  [[nodiscard]] static std::int32_t multiKillCount();
  [[nodiscard]] static engine::Vector3 positionTally();
  [[nodiscard]] static std::int32_t lastKillFrame();
  [[nodiscard]] static std::int32_t chainedKills();
  [[nodiscard]] static std::int32_t lastKillSprayId();
  [[nodiscard]] static std::int32_t headShotStreakCount();
  [[nodiscard]] static bool headShotThisFrame();
  [[nodiscard]] static bool headShotReset();
  [[nodiscard]] static bool shotRegistered();
  // Held weakly: reads null once its component is gone.
  [[nodiscard]] static CharlieAwards* multiKillOwner();

  // Offers a candidate against this frame's best; see award_callouts::Offer. Without a position
  // it is shown at the body plus the offset.
  bool SetBestAward(engine::GameObject* award);
  bool SetBestAward(engine::GameObject* award, const engine::Vector3& position);
  void SpawnAward(engine::GameObject* templ, const engine::Vector3& position);
  // Ends the multi-kill run: no owner, nothing pending here, counts and positions cleared.
  void ResetMultikillVariables();
  // Ends the streak: count 0, this frame's shot and head-shot flags cleared, and the frame's
  // streak check made moot.
  static void ResetHeadShotStreak();

  void OnDamaged(OnDamagedParameters& parameters);
  void OnKill(bool killed);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  [[nodiscard]] engine::Vector3 AwardPosition() const;
  void ChainStep(std::int32_t sprayId);
};

void RegisterCharlieAwardsClass();

}  // namespace game
