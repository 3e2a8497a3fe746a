/*
 * Drives the leaderboard manager against a small level table and checks what it asks of the
 * provider and what it caches. The fixture builds the world with known scores, each test chooses
 * the provider, and the manager is created after that choice. Requests are compared as text with
 * the recording provider's list, which is emptied after set-up so that it holds just the calls
 * under test. Scores and ranks take the opposite path: entries are handed to the manager as if
 * loaded, then read back through static getters that find the manager through its instance.
 */
#include "store/leaderboards/leaderboard_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/services/providers.h"
#include "framework/game_types.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"
#include "support/recording_leaderboards.h"

namespace {

using engine::GameObject;
using game::GameModeManager;
using game::GameModes;
using game::LeaderboardManager;

using RecordingBoards = testing_support::RecordingLeaderboards;

// A level table of scenes 0 to 19 with Story and Arcade settings, and the manager.
struct LeaderboardManagerTest : testing::Test {
  LeaderboardManagerTest() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
    world.BeginBuild();
    GameObject* holder = world.CreateGameObject("SceneTransferData");
    holder->SetTag("SceneTransferData");
    modes = holder->AddComponent<GameModeManager>();
    modes->gameMode = GameModes::Story;
    modes->modeSettings.resize(6);
    modes->modeSettings[2].levels = game::GameModeSettings::LevelsType::Arcade;
    modes->modeSettings[2].modeLeaderboardID = "arcade_board";
    table = holder->AddComponent<game::PersistantLevelDataManager>();
    // Two-digit names keep text order equal to number order. Without the padding "Level10" would
    // sort before "Level2", and scene 2 would no longer be the entry that holds "level_2".
    for (int i = 0; i < 20; ++i) {
      // The table numbers its entries by the order of their names.
      GameObject* child = world.CreateGameObject(fmt::format("Level{:02}", i));
      child->transform()->SetParent(holder->transform());
      child->AddComponent<game::LevelData>()->levelID = "level_" + std::to_string(i);
    }
    world.EndBuild();
    // The sums the tests expect come from here: Story holds 100 + 50 + 70 = 220, Arcade holds 400,
    // and together they make 620.
    table->SetHighscore(2, 100, GameModes::Story);
    table->SetHighscore(3, 50, GameModes::Story);
    table->SetHighscore(18, 70, GameModes::Story);
    table->SetHighscore(5, 400, GameModes::Arcade);
  }

  // The provider is process-wide and may point at this fixture's `boards`. The destructor's body
  // runs before the members are destroyed, so the pointer is dropped while `boards` still exists
  // and the next test starts without it.
  ~LeaderboardManagerTest() override { engine::Services::Reset(); }

  // Call it after SetLeaderboards when a test needs the recording provider, so that the manager is
  // created with that provider in place.
  LeaderboardManager* MakeManager() { return world.CreateGameObject("Leaderboards")->AddComponent<LeaderboardManager>(); }

  engine::World world;
  GameModeManager* modes = nullptr;
  game::PersistantLevelDataManager* table = nullptr;
  RecordingBoards boards;
};

TEST_F(LeaderboardManagerTest, WithTheProviderThatHasNoneNothingIsAvailableOrSubmitted) {
  LeaderboardManager* manager = MakeManager();
  EXPECT_EQ(LeaderboardManager::instance(), manager);
  EXPECT_FALSE(manager->LeaderboardsAvailable());
  EXPECT_FALSE(manager->AchievementsAvailable());
  engine::LogCapture log;
  LeaderboardManager::SubmitOnlineScore(3, static_cast<int>(GameModes::Story));
  manager->RetrieveOnlineScoresForPlayer(3, static_cast<int>(GameModes::Story));
  EXPECT_TRUE(log.Lines().empty()) << "not even the provider is asked";
}

// Scenes 2 and 3 belong to the first chapter, so submitting scene 3 reports 100 + 50 = 150, the
// chapter's sum and not the scene's own 50. Scene 18 lies in another chapter and counts just
// towards the overall 620, which includes Arcade.
TEST_F(LeaderboardManagerTest, StorySubmitsTheChapterAndTheOverallTotal) {
  engine::Services::SetLeaderboards(&boards);
  MakeManager();
  boards.calls.clear();
  LeaderboardManager::SubmitOnlineScore(3, static_cast<int>(GameModes::Story));
  EXPECT_EQ(boards.calls, (std::vector<std::string>{"report chapter_000 150", "report overall_hero_rating 620"}));
}

// The board's name comes from the mode's settings, and the overall total follows the mode's score
// just as it follows the chapter's in Story.
TEST_F(LeaderboardManagerTest, OtherModesSubmitTheModeScoreToTheModeBoard) {
  engine::Services::SetLeaderboards(&boards);
  MakeManager();
  boards.calls.clear();
  LeaderboardManager::SubmitOnlineScore(5, static_cast<int>(GameModes::Arcade));
  EXPECT_EQ(boards.calls, (std::vector<std::string>{"report arcade_board 400", "report overall_hero_rating 620"}));
}

TEST_F(LeaderboardManagerTest, RetrievalAsksTheChapterBoardOrTheModeBoard) {
  engine::Services::SetLeaderboards(&boards);
  LeaderboardManager* manager = MakeManager();
  boards.calls.clear();
  manager->RetrieveOnlineScoresForPlayer(18, static_cast<int>(GameModes::Story));
  // The current mode is switched as well, so that it agrees with the mode passed in the next
  // request.
  GameModeManager::SetGameMode(GameModes::Arcade);
  manager->RetrieveOnlineScoresForPlayer(18, static_cast<int>(GameModes::Arcade));
  manager->RetrieveOnlineScoresForPlayer();
  EXPECT_EQ(boards.calls,
            (std::vector<std::string>{"retrieve chapter_001", "retrieve arcade_board", "retrieve player"}));
}

TEST_F(LeaderboardManagerTest, TheFirstManagerStaysAndSavesReportsWhenTheApplicationPauses) {
  engine::Services::SetLeaderboards(&boards);
  LeaderboardManager* first = MakeManager();
  MakeManager();
  EXPECT_EQ(LeaderboardManager::instance(), first);
  // The first frame runs before the list is emptied, so anything asked during start-up is not
  // mistaken for an answer to the pause.
  world.Step(0.1f);
  boards.calls.clear();
  // The pause is queued and reaches the managers in the following step. A second active manager
  // would show up as a second "save".
  world.QueueApplicationPause(true);
  world.Step(0.1f);
  EXPECT_EQ(boards.calls, (std::vector<std::string>{"save"})) << "only the first manager asks";
}

TEST_F(LeaderboardManagerTest, OnlyThePlayersOwnEntriesAreCachedForScoresAndRanks) {
  std::string rank = "unchanged";
  // Asked before a manager exists: the getters must cope with a null instance, giving -1 and an
  // empty rank text in place of the old one.
  EXPECT_EQ(LeaderboardManager::GetOnlineModeScore(static_cast<int>(GameModes::Arcade)), -1) << "no manager";
  EXPECT_EQ(LeaderboardManager::GetModeRank(static_cast<int>(GameModes::Arcade), rank), -1);
  EXPECT_EQ(rank, "");
  engine::Services::SetLeaderboards(&boards);
  LeaderboardManager* manager = MakeManager();
  EXPECT_EQ(LeaderboardManager::GetOnlineChapterScore(18, static_cast<int>(GameModes::Story)), 0) << "nothing cached";
  EXPECT_EQ(LeaderboardManager::GetChapterRankForLevel(18, static_cast<int>(GameModes::Story), rank), -1);
  EXPECT_EQ(rank, "NOT RANKED");

  game::LeaderboardScore mine;
  mine.leaderboardId = "chapter_001";
  mine.value = 640;
  mine.rank = 12;
  // Same board and rank as the player's entry, so the player id is what tells the two apart.
  game::LeaderboardScore theirs = mine;
  theirs.playerId = "someone else";
  theirs.value = 9000;
  // The stranger's entry goes first, while the cache is still empty: were it taken, the score
  // would read 9000 and not 0.
  manager->OnScoreForPlayerLoaded("", theirs);
  EXPECT_EQ(LeaderboardManager::GetOnlineChapterScore(18, static_cast<int>(GameModes::Story)), 0);
  manager->OnScoreForPlayerLoaded("", mine);
  EXPECT_EQ(LeaderboardManager::GetOnlineChapterScore(18, static_cast<int>(GameModes::Story)), 640);
  // Scene 19 was never loaded by itself. It shares "chapter_001" with scene 18, so the one cached
  // entry answers for both.
  EXPECT_EQ(LeaderboardManager::GetChapterRankForLevel(19, static_cast<int>(GameModes::Story), rank), 12);
  EXPECT_EQ(rank, "12");
  // Taking the provider away turns the text to "OFFLINE", although the manager and its cache are
  // still there. The number stays -1, so the text alone separates this from "NOT RANKED".
  engine::Services::Reset();
  EXPECT_EQ(LeaderboardManager::GetModeRank(static_cast<int>(GameModes::Arcade), rank), -1);
  EXPECT_EQ(rank, "OFFLINE") << "no board available";
}

}  // namespace
