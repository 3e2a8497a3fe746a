/*
 * Holds the state changes of one achievement record and exposes the record to the class database.
 * A reset clears the progress fields first and then picks the state by achievement type, with one
 * flag per type deciding whether the state is touched at all. Awake and the reset by completion
 * type both go through the two-flag Reset with big achievements on and mini goals off, so neither
 * can make a mini goal dormant.
 */
#include "progression/achievements/in_game_achievement.h"

#include "engine/core/class_db.h"

namespace game {

// A Complete record stays Complete here; only a reset can take it back to an earlier state.
void InGameAchievement::Activate() {
  if (state == AchievementState::Dormant) state = AchievementState::Active;
}

void InGameAchievement::Reset(bool bigAchievements, bool miniGoal) {
  // These four lines run whatever the flags say: even Reset(false, false) leaves counter at 0,
  // collected empty and the record marked dirty.
  hasBeenReported = false;
  dirty = true;
  counter = 0.0f;
  collected.clear();
  // Type All matches neither branch and keeps its state. A Complete mini goal under Reset(true,
  // false) loses its progress but stays Complete.
  if (achievementType == AchievementType::BigAchievement) {
    if (bigAchievements) state = defaultState;
  } else if (achievementType == AchievementType::MiniGoal && miniGoal) {
    state = AchievementState::Dormant;
  }
}

// Filters on the record's own completion type, so a caller can run it over a mixed list and only
// the matching records change.
void InGameAchievement::Reset(CompletionType type) {
  if (completionType == type) Reset(true, false);
}

// A big achievement starts in its default state; a mini goal keeps its own.
void InGameAchievement::Awake() { Reset(true, false); }

void RegisterInGameAchievementClass() {
  using A = InGameAchievement;
  engine::ClassDB::Enum<A::AchievementType>("InGameAchievement.AchievementType",
                                            {{"MiniGoal", A::AchievementType::MiniGoal},
                                             {"BigAchievement", A::AchievementType::BigAchievement},
                                             {"All", A::AchievementType::All}});
  engine::ClassDB::Enum<A::AchievementState>("InGameAchievement.AchievementState",
                                             {{"Dormant", A::AchievementState::Dormant},
                                              {"Active", A::AchievementState::Active},
                                              {"Complete", A::AchievementState::Complete}});
  using C = A::CompletionType;
  engine::ClassDB::Enum<C>("InGameAchievement.CompletionType",
                           {{"OnceOff", C::OnceOff},
                            {"Counter", C::Counter},
                            {"CollectionUnique", C::CollectionUnique},
                            {"UnderLimit", C::UnderLimit},
                            {"OverLimit", C::OverLimit},
                            {"LifeCounter", C::LifeCounter},
                            {"LevelCounter", C::LevelCounter},
                            {"ChainLimit", C::ChainLimit},
                            {"OverLimitRecordProgress", C::OverLimitRecordProgress},
                            {"CounterNoProgress", C::CounterNoProgress},
                            {"CollectionUniqueNoProgress", C::CollectionUniqueNoProgress},
                            {"CollectionConsecutive", C::CollectionConsecutive},
                            {"DamageCounter", C::DamageCounter},
                            {"LevelCollectionUnique", C::LevelCollectionUnique},
                            {"CollectionConsecutiveRecordProgress", C::CollectionConsecutiveRecordProgress},
                            {"DamageCounterRecordProgress", C::DamageCounterRecordProgress}});
  // dirty and hasBeenReported are not registered as fields, unlike the other data members.
  engine::ClassDB::Class<A, engine::Behaviour>("InGameAchievement")
      .Field("achievementID", &A::achievementID)
      .Field("piggybackAchievements", &A::piggybackAchievements)
      .Field("achievementType", &A::achievementType)
      .Field("defaultState", &A::defaultState)
      .Field("state", &A::state)
      .Field("completionType", &A::completionType)
      .Field("counter", &A::counter)
      .Field("collected", &A::collected);
}

}  // namespace game
