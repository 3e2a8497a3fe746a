#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// One achievement or mini-goal record, a child of the achievement manager. So far it carries what
// the manager's id maps, activations and resets use; its completion rules and save block come with
// the records' own work.
class InGameAchievement final : public engine::Behaviour {
 public:
  enum class AchievementType : std::int32_t { MiniGoal = 0, BigAchievement = 1, All = 2 };
  enum class AchievementState : std::int32_t { Dormant = 0, Active = 1, Complete = 2 };
  enum class CompletionType : std::int32_t {
    OnceOff = 0,
    Counter = 1,
    CollectionUnique = 2,
    UnderLimit = 3,
    OverLimit = 4,
    LifeCounter = 5,
    LevelCounter = 6,
    ChainLimit = 7,
    OverLimitRecordProgress = 8,
    CounterNoProgress = 9,
    CollectionUniqueNoProgress = 10,
    CollectionConsecutive = 11,
    DamageCounter = 12,
    LevelCollectionUnique = 13,
    CollectionConsecutiveRecordProgress = 14,
    DamageCounterRecordProgress = 15,
  };

  // Scene data.
  std::string achievementID;
  // Records whose ids also feed this one.
  std::vector<engine::Ref<InGameAchievement>> piggybackAchievements;
  AchievementType achievementType = AchievementType::BigAchievement;
  AchievementState defaultState = AchievementState::Active;
  AchievementState state = AchievementState::Active;
  CompletionType completionType = CompletionType::OnceOff;
  // Progress.
  float counter = 0.0f;
  std::vector<float> collected;
  bool dirty = false;
  bool hasBeenReported = false;

  [[nodiscard]] bool IsActive() const { return state == AchievementState::Active; }
  [[nodiscard]] bool IsComplete() const { return state == AchievementState::Complete; }
  // Dormant becomes Active; other states stay.
  void Activate();
  // Clears the progress; a big achievement returns to its default state with `bigAchievements`,
  // a mini goal goes dormant with `miniGoal`.
  void Reset(bool bigAchievements, bool miniGoal);
  void Reset(CompletionType type);

  void Awake() override;
};

void RegisterInGameAchievementClass();

}  // namespace game
