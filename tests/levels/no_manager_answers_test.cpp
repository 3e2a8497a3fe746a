// What the hero's side gets from the level, progression and store services when none of their
// managers exists in the run: one row per call, with its answer and the log line it writes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "levels/awards/charlie_awards.h"
#include "levels/enemies/charlie_set.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_end/chopper_reached.h"
#include "levels/persistant_level_data_manager.h"
#include "levels/time_control/slow_time_controller.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "progression/scene_transfer/persistant_data_singleton.h"
#include "store/catalogue/store.h"
#include "store/leaderboards/leaderboard_manager.h"
#include "store/wallet/wallet.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::GameModeManager;
using game::GameModes;
using game::GameModeSettings;
using game::InGameAchievement;
using game::InGameAchievementManager;
using game::Store;
using game::Wallet;

// These overloads turn each answer into text so that one table can hold them all. An object
// pointer picks the const void* version, because C++ ranks that conversion above the one to bool.
std::string Text(bool b) { return b ? "true" : "false"; }
std::string Text(int v) { return std::to_string(v); }
std::string Text(const void* p) { return p ? "some" : "none"; }

// One row of the table. The call is stored as a function because the table is filled during static
// initialisation, before a world exists or the game types are registered; it runs inside the test
// body.
struct NoManagerCase {
  const char* name;
  bool debugAchievements;
  std::function<std::string()> call;
  std::string answer;
  // The one line written, "" for none.
  std::string errorLine;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the row's name.
std::ostream& operator<<(std::ostream& out, const NoManagerCase& c) { return out << c.name; }

// Has to stay above kCases: within one source file, globals are initialised in order of
// definition, and the rows copy this string. The ActivateAchievement row expects this same text,
// with ReportAchievement in it.
const std::string kNoAchievementManager =
    "InGameAchievementManager.ReportAchievement(): inGameAchievementManageInstance == null";

// Most rows convert a return value directly. Calls that return nothing are followed by a query
// whose answer shows that the call left no trace. Sizes are cast to int, since an unsigned size
// would suit the bool and int overloads equally and not compile.
const std::vector<NoManagerCase> kCases = {
    {"GetGameModeIsTimebomb", false, [] { return Text(GameModeManager::GetGameMode() == GameModes::Timebomb); }, "true", ""},
    {"GetTallyScreenTypeIsScore", false,
     [] { return Text(GameModeManager::GetTallyScreenType() == GameModeSettings::TallyScreenType::Score); }, "true", ""},
    {"GetScoringTypeIsStandard", false,
     [] { return Text(GameModeManager::GetScoringType() == GameModeSettings::ScoringType::Standard); }, "true", ""},
    {"GetEnableContinues", false, [] { return Text(GameModeManager::GetEnableContinues()); }, "true", ""},
    {"GetEnableArmourDrops", false, [] { return Text(GameModeManager::GetEnableArmourDrops()); }, "true", ""},
    {"GetWeaponDrops", false, [] { return Text(GameModeManager::GetWeaponDrops()); }, "false", ""},
    {"GetModeName", false, [] { return GameModeManager::GetModeName(); }, "UNDEFINED1", ""},
    {"GetDifficultyCount", false, [] { return Text(GameModeManager::GetDifficultyCount()); }, "0", ""},
    {"LevelTableGetInstance", false, [] { return Text(game::PersistantLevelDataManager::GetInstance()); }, "none", ""},
    {"SlowTimeControllerInstance", false, [] { return Text(game::SlowTimeController::GetInstance()); }, "none", ""},
    {"GetActiveCharliesIsEmpty", false, [] { return Text(static_cast<int>(game::CharlieSet::GetActiveCharlies().size())); },
     "0", ""},
    {"ResetHeadShotStreak", false,
     [] {
       // The reset is followed by both static values it concerns, joined without a separator:
       // "true" and "0" give "true0".
       game::CharlieAwards::ResetHeadShotStreak();
       return Text(game::CharlieAwards::headShotReset()) + Text(game::CharlieAwards::headShotStreakCount());
     },
     "true0", ""},
    {"ChopperLevelEnded", false, [] { return Text(game::ChopperReached::levelEnded()); }, "false", ""},
    {"ReportAchievementFloat", false,
     [] {
       // Reporting must not bring a manager into being, so the row answers with InstanceExists.
       // With the debug flag off, the lost report is also silent.
       InGameAchievementManager::ReportAchievement("leaded", 1.5f);
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", ""},
    {"ReportAchievementFloatWhileDebugging", true,
     [] {
       // The same call as in the row above, but with the debug flag on it has to write exactly one
       // error.
       InGameAchievementManager::ReportAchievement("leaded", 1.5f);
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", kNoAchievementManager},
    {"ReportAchievementIntWhileDebugging", true,
     [] {
       // Passes a whole number instead of a fraction; the answer and the error line are the same.
       InGameAchievementManager::ReportAchievement("gold_farmer", 3);
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", kNoAchievementManager},
    {"ActivateAchievement", false,
     [] {
       InGameAchievementManager::ActivateAchievement("headshot_streak");
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", ""},
    {"ActivateAchievementWhileDebugging", true,
     [] {
       InGameAchievementManager::ActivateAchievement("headshot_streak");
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", kNoAchievementManager},
    {"ResetAchievementWhileDebugging", true,
     [] {
       // Unlike reporting and activating, resetting stays silent even with the debug flag on.
       InGameAchievementManager::ResetAchievement("headshot_streak");
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", ""},
    {"ResetTypeWhileDebugging", true,
     [] {
       InGameAchievementManager::ResetType(InGameAchievement::CompletionType::DamageCounterRecordProgress);
       return Text(InGameAchievementManager::InstanceExists());
     },
     "false", ""},
    {"PersistantDataGetInstance", false, [] { return Text(game::PersistantDataSingleton::GetInstance()); }, "none", ""},
    {"GetStoreItem", false, [] { return Text(Store::GetStoreItem("helmet")); }, "none", ""},
    {"GetItemOwned", false, [] { return Text(Store::GetItemOwned("helmet")); }, "false", ""},
    {"GetItemQuantityWithoutAStoreLogsNothing", false, [] { return Text(Store::GetItemQuantity("helmet")); }, "0", ""},
    {"AddCoins", false,
     [] {
       // Both forms of the call are made, with and without the second argument; the balance read
       // afterwards must still be 0, not 5 or 10.
       Wallet::AddCoins(5);
       Wallet::AddCoins(5, false);
       return Text(Wallet::GetCoins());
     },
     "0", ""},
    {"GetCoinMintValue", false, [] { return Text(Wallet::GetCoinMintValue()); }, "1", ""},
    {"LeaderboardManagerInstance", false,
     [] {
       // The score is dropped, and submitting it must not create the leaderboard manager.
       game::LeaderboardManager::SubmitOnlineScore(2, static_cast<int>(GameModes::Story));
       return Text(game::LeaderboardManager::instance());
     },
     "none", ""},
};

// Gives each row a fresh world with no objects in it. The tag is defined although nothing carries
// it, so that a lookup by this tag finds no object rather than an unknown tag.
struct NoManagerTest : testing::TestWithParam<NoManagerCase> {
  NoManagerTest() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
  }
  engine::World world;
};

// Runs one row: set the flag, start capturing, call, then compare the answer and the log.
TEST_P(NoManagerTest, AnswersAndLogs) {
  const NoManagerCase& c = GetParam();
  // The flag is static, so it is written for every row, false included; otherwise a debugging row
  // would affect the rows after it.
  InGameAchievementManager::SetDebugAchievements(c.debugAchievements);
  // Must exist before the call, as it is what records the lines written during it.
  LogCapture log;
  EXPECT_EQ(c.call(), c.answer);
  if (c.errorLine.empty()) {
    // An empty errorLine means silence: neither an error nor a warning is allowed.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
  } else {
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorLine));
    // The count catches a second error that the text search alone would let pass.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
}

// Row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Services, NoManagerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NoManagerCase>& info) { return info.param.name; });

}  // namespace
