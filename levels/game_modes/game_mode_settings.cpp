/*
 * Registers GameModeSettings and its four nested enums with the class database under fixed names.
 * The enums come ahead of the record whose fields use them.
 */
#include "levels/game_modes/game_mode_settings.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterGameModeSettingsRecord() {
  using S = GameModeSettings;
  // Each enumerator is paired with its name by hand, so a new one needs its own pair here to be
  // known by name.
  engine::ClassDB::Enum<S::TallyScreenEvent>(
      "GameModeSettings.TallyScreenEvent",
      {{"LevelEnd", S::TallyScreenEvent::LevelEnd}, {"OnDeath", S::TallyScreenEvent::OnDeath}});
  engine::ClassDB::Enum<S::TallyScreenType>("GameModeSettings.TallyScreenType",
                                            {{"Medal", S::TallyScreenType::Medal}, {"Score", S::TallyScreenType::Score}});
  engine::ClassDB::Enum<S::LevelsType>(
      "GameModeSettings.LevelsType",
      {{"Standard", S::LevelsType::Standard}, {"Arcade", S::LevelsType::Arcade}, {"Arena", S::LevelsType::Arena}});
  engine::ClassDB::Enum<S::ScoringType>("GameModeSettings.ScoringType",
                                        {{"Standard", S::ScoringType::Standard}, {"Accuracy", S::ScoringType::Accuracy}});
  // The strings are separate from the member names, so renaming a member in C++ leaves the
  // registered name as it is. The mode field doesn't steer the lookup: the manager finds an entry
  // by its position in the list, so the two should agree.
  engine::ClassDB::Record<S>("GameModeSettings")
      .Field("mode", &S::mode)
      .Field("tallyScreenEvent", &S::tallyScreenEvent)
      .Field("levels", &S::levels)
      .Field("scoringType", &S::scoringType)
      .Field("tallyScreenType", &S::tallyScreenType)
      .Field("increaseDifficulty", &S::increaseDifficulty)
      .Field("enableContinues", &S::enableContinues)
      .Field("buyContinues", &S::buyContinues)
      .Field("enableArmourDrops", &S::enableArmourDrops)
      .Field("displayName", &S::displayName)
      .Field("displayNameLower", &S::displayNameLower)
      .Field("modeLeaderboardID", &S::modeLeaderboardID)
      .Field("modeLeaderboardSuffix", &S::modeLeaderboardSuffix)
      .Field("weaponDrops", &S::weaponDrops);
}

}  // namespace game
