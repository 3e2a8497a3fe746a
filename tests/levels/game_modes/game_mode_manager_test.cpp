/*
 * Checks how the game mode manager answers queries from its table of per-mode settings, and how
 * levels and continues drive the difficulty ramp. The fixture builds one manager, which the static
 * calls reach as the shared instance, so tests set fields through the pointer and read results
 * through the class. A mode's value is its index in the table, with Story at 1 and Arcade at 2.
 * Ramp cases replay a run of levels, and the other tests cover modes outside the table, a second
 * manager and the achievement reset.
 */
#include "levels/game_modes/game_mode_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "progression/achievements/in_game_achievement.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace {

using engine::GameObject;
using engine::World;
using game::GameModeManager;
using game::GameModes;
using game::GameModeSettings;

// A manager with six entries; Story ramps up with each level, Arcade does not.
struct GameModeManagerTest : testing::Test {
  GameModeManagerTest() {
    game::RegisterGameTypes();
    holder = world.CreateGameObject("SceneTransferData");
    world.BeginBuild();
    manager = holder->AddComponent<GameModeManager>();
    manager->gameMode = GameModes::Story;
    // The table needs its entries before the loop fills them. names holds six strings, so a
    // GameModesCount above six would read past its end.
    manager->modeSettings.resize(GameModeManager::GameModesCount);
    const char* names[] = {"None", "Story", "Arcade", "Precision", "Survival", "Timebomb"};
    for (int i = 0; i < GameModeManager::GameModesCount; ++i) {
      manager->modeSettings[i].displayName = names[i];
      manager->modeSettings[i].modeLeaderboardID = std::string("board_") + names[i];
    }
    GameModeSettings& story = manager->modeSettings[1];
    story.increaseDifficulty = true;
    story.tallyScreenType = GameModeSettings::TallyScreenType::Medal;
    GameModeSettings& arcade = manager->modeSettings[2];
    arcade.levels = GameModeSettings::LevelsType::Arcade;
    arcade.scoringType = GameModeSettings::ScoringType::Accuracy;
    arcade.enableContinues = false;
    arcade.enableArmourDrops = false;
    arcade.weaponDrops = true;
    arcade.modeLeaderboardSuffix = "_arcade";
    world.EndBuild();
  }

  World world;
  GameObject* holder = nullptr;
  GameModeManager* manager = nullptr;
};

struct RampCase {
  const char* name;
  // False leaves the factor a new manager starts with, which is 1, so steps count in full from the
  // first level; a reset puts it at 0.
  bool resetFirst;
  int levels;
  int continueAfter;  // continue used after this many levels; -1 for none
  float factor;
  int steps;
  int count;
};

std::ostream& operator<<(std::ostream& out, const RampCase& c) { return out << c.name; }

// The expected count is steps times factor, cut to a whole number. Each level adds one step and
// 0.2 to the factor, up to 1; a continue sets the factor back to 0 but keeps the steps. Three
// levels give 3 * 0.6 = 1.8, so 1, and four give 4 * 0.8 = 3.2, so 3. After a continue at six
// steps, the seventh level gives 7 * 0.2 = 1.4, so 1.
const std::vector<RampCase> kRamp = {
    {"AfterAResetNothingAccomplished", true, 0, -1, 0.0f, 0, 0},
    {"OneLevel", true, 1, -1, 0.2f, 1, 0},
    {"TwoLevels", true, 2, -1, 0.4f, 2, 0},
    {"ThreeLevelsTruncate1Point8", true, 3, -1, 0.6f, 3, 1},
    {"FourLevels", true, 4, -1, 0.8f, 4, 3},
    {"FiveLevelsCapTheFactorAtExactlyOne", true, 5, -1, 1.0f, 5, 5},
    {"MoreLevelsCountEveryStep", true, 8, -1, 1.0f, 8, 8},
    {"AContinueDropsTheCountAtOnce", true, 6, 6, 0.0f, 6, 0},
    {"TheLevelAfterAContinueAtSixSteps", true, 7, 6, 0.2f, 7, 1},
    {"ANewManagerNeverResetCountsItsSteps", false, 3, -1, 1.0f, 3, 3},
};

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct DifficultyRampTest : GameModeManagerTest, testing::WithParamInterface<RampCase> {};

TEST_P(DifficultyRampTest, LevelsAndContinues) {
  const RampCase& c = GetParam();
  if (c.resetFirst) GameModeManager::ResetMode();
  for (int level = 0; level < c.levels; ++level) {
    GameModeManager::LevelAccomplished();
    // level counts from 0, so level + 1 is the number of levels done; -1 can never match and
    // leaves the continue out.
    if (level + 1 == c.continueAfter) GameModeManager::ContinueUsed();
  }
  EXPECT_EQ(manager->continueDifficultyFactor, c.factor) << "exactly, not a float a hair above";
  EXPECT_EQ(manager->difficulty, c.steps);
  EXPECT_EQ(GameModeManager::GetDifficultyCount(), c.count);
  EXPECT_EQ(GameModeManager::GetLevelCount(), c.levels);
}

INSTANTIATE_TEST_SUITE_P(Ramp, DifficultyRampTest, testing::ValuesIn(kRamp),
                         [](const testing::TestParamInfo<RampCase>& info) { return info.param.name; });

TEST_F(GameModeManagerTest, AModeWithoutTheRampCountsLevelsOnly) {
  // Six levels would give Story a count of 6. Arcade has no increaseDifficulty set, so its steps
  // stay at 0 while the level count still grows.
  GameModeManager::SetGameMode(GameModes::Arcade);
  for (int i = 0; i < 6; ++i) GameModeManager::LevelAccomplished();
  EXPECT_EQ(GameModeManager::GetLevelCount(), 6);
  EXPECT_EQ(GameModeManager::GetDifficultyCount(), 0);
  EXPECT_EQ(manager->difficulty, 0);
}

TEST_F(GameModeManagerTest, QueriesAnswerFromTheCurrentEntry) {
  EXPECT_EQ(GameModeManager::GetGameMode(), GameModes::Story);
  EXPECT_EQ(GameModeManager::GetTallyScreenType(), GameModeSettings::TallyScreenType::Medal);
  GameModeManager::SetGameMode(GameModes::Arcade);
  EXPECT_EQ(GameModeManager::GetModeName(), "Arcade");
  EXPECT_EQ(GameModeManager::GetLevelsType(), GameModeSettings::LevelsType::Arcade);
  EXPECT_EQ(GameModeManager::GetScoringType(), GameModeSettings::ScoringType::Accuracy);
  EXPECT_FALSE(GameModeManager::GetEnableContinues());
  EXPECT_FALSE(GameModeManager::GetEnableArmourDrops());
  EXPECT_TRUE(GameModeManager::GetWeaponDrops());
  EXPECT_EQ(GameModeManager::GetModeLeaderboardSuffix(), "_arcade");
  EXPECT_EQ(GameModeManager::GetModeLeaderboardID(GameModes::Timebomb), "board_Timebomb");
  EXPECT_EQ(GameModeManager::GetLevelsType(GameModes::Story), GameModeSettings::LevelsType::Standard);
  GameModeManager::SetInitialLevel(18);
  EXPECT_EQ(GameModeManager::GetInitialLevel(), 18);
}

TEST_F(GameModeManagerTest, AModeOutsideTheTableHasNoEntry) {
  const auto seventh = static_cast<GameModes>(6);
  EXPECT_EQ(GameModeManager::GetModeName(seventh), "UNDEFINED2");
  EXPECT_EQ(GameModeManager::GetModeSettings(seventh), nullptr);
  EXPECT_EQ(GameModeManager::GetModeSettings(static_cast<GameModes>(-1)), nullptr);
  // Indexes 0 to 2 remain, while Timebomb is 5, so the lookup has to check the table's real size
  // and not just the range of the enum. Without an entry, continues count as enabled.
  manager->modeSettings.resize(3);
  GameModeManager::SetGameMode(GameModes::Timebomb);
  EXPECT_EQ(GameModeManager::GetCurrentModeSettings(), nullptr) << "a short table is not read past its end";
  EXPECT_TRUE(GameModeManager::GetEnableContinues());
}

TEST_F(GameModeManagerTest, ALaterManagerRemovesItsOwnComponentOnly) {
  GameObject* other = world.CreateGameObject("Other");
  // The first manager stays the instance. The later component is gone after the next frame, so
  // this pointer must not be used past the Step.
  auto* later = other->AddComponent<GameModeManager>();
  EXPECT_EQ(GameModeManager::gameModeManagerInstance(), manager);
  world.Step(0.1f);
  EXPECT_EQ(other->GetComponent<GameModeManager>(), nullptr);
  EXPECT_FALSE(other->IsDestroyed());
  (void)later;
  manager->Awake();
  EXPECT_EQ(GameModeManager::gameModeManagerInstance(), manager) << "a second run of the step changes nothing";
}

TEST_F(GameModeManagerTest, SettingAModeResetsTheAchievementsOfARun) {
  using game::InGameAchievement;
  GameObject* achievementsObject = world.CreateGameObject("Achievements");
  world.BeginBuild();
  achievementsObject->AddComponent<game::InGameAchievementManager>();
  auto record = [&](const char* name, const char* id) {
    GameObject* child = world.CreateGameObject(name);
    child->transform()->SetParent(achievementsObject->transform());
    auto* a = child->AddComponent<InGameAchievement>();
    a->achievementID = id;
    return a;
  };
  InGameAchievement* world_tour = record("A1", "around_the_world");
  InGameAchievement* weapons = record("A2", "multi_weaponry");
  InGameAchievement* other = record("A3", "sharpshooter");
  world.EndBuild();
  world.Step(0.1f);
  // With all three counters at 3, the zeros below can only come from SetGameMode, and the 3 that
  // remains shows that the reset is selective.
  for (InGameAchievement* a : {world_tour, weapons, other}) a->counter = 3.0f;
  GameModeManager::SetGameMode(GameModes::Story);
  EXPECT_EQ(world_tour->counter, 0.0f);
  EXPECT_EQ(weapons->counter, 0.0f);
  EXPECT_EQ(other->counter, 3.0f);
  // A new manager's factor is 1, so 0 proves that the reset ran although Story was already the
  // mode.
  EXPECT_EQ(manager->continueDifficultyFactor, 0.0f) << "choosing the same mode again resets it too";
}

}  // namespace
