/*
 * Checks the level table that sits on an object tagged "SceneTransferData": how it is found, which
 * record answers for a scene index, and how highscores are stored, shared and summed in each game
 * mode. Records are components on the table's child objects, and the table gathers them as the
 * build ends, so holder, children and tags must all be in place before EndBuild. The first fixture
 * makes small tables for the lookup tests. The second extends it with 36 scenes and a mode
 * manager, on which scores are written by level and read back by level, chapter or mode.
 */
#include "levels/persistant_level_data_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/level_save_data.h"

namespace {

using engine::GameObject;
using engine::World;
using game::LevelData;
using game::PersistantLevelDataManager;

// Defines the tag up front, because the table lookup goes by tag and each test starts with an
// empty world.
struct PersistantLevelDataManagerTest : testing::Test {
  PersistantLevelDataManagerTest() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
  }

  // A table object whose records sit on its children, one per scene index given.
  PersistantLevelDataManager* MakeTable(std::initializer_list<int> sceneIndices) {
    // Holding the build open until the children are attached lets the table see all of its records
    // at once.
    world.BeginBuild();
    GameObject* holder = world.CreateGameObject("SceneTransferData");
    holder->SetTag("SceneTransferData");
    auto* table = holder->AddComponent<PersistantLevelDataManager>();
    int n = 0;
    for (int index : sceneIndices) {
      GameObject* child = world.CreateGameObject("Level" + std::to_string(n++));
      child->transform()->SetParent(holder->transform());
      // Building replaces this index with the child's position, so {0, 2, 2, 5} ends up as 0, 1,
      // 2, 3. A test that needs another index has to set it after the build.
      child->AddComponent<LevelData>()->sceneIndex = index;
    }
    world.EndBuild();
    return table;
  }

  World world;
};

TEST_F(PersistantLevelDataManagerTest, ARecordKeepsTheMusicDefaultsOfTheLevelTable) {
  const LevelData* record = world.CreateGameObject("Level")->AddComponent<LevelData>();
  EXPECT_EQ(record->musicPlayTime, -1.0f) << "the theme plays on";
  EXPECT_TRUE(record->fadeOnStartIfDefaultTrackPlaying);
  EXPECT_FALSE(record->themeMusicLoop.IsSet());
  EXPECT_FALSE(record->ambientSound.IsSet());
}

// Covers both ways to have no table: no object under the tag, and a tagged object without the
// component.
TEST_F(PersistantLevelDataManagerTest, NoTableWithoutAnObjectUnderTheTag) {
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), nullptr);
  world.CreateGameObject("SceneTransferData")->SetTag("SceneTransferData");
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), nullptr) << "the tagged object has no table";
}

TEST_F(PersistantLevelDataManagerTest, TheTableOfTheTaggedObjectIsFoundAndAnswersTheFirstMatchingRecord) {
  PersistantLevelDataManager* table = MakeTable({0, 2, 2, 5});
  ASSERT_EQ(PersistantLevelDataManager::GetInstance(), table);
  ASSERT_EQ(table->levelData.size(), 4u);
  // Building numbers the entries by position; two entries of one index answer the first.
  table->levelData[3]->sceneIndex = 1;
  // After the change the indices read 0, 1, 2, 1. Index 1 therefore matches entries 1 and 3, and
  // the earlier one answers; index 3 no longer matches anything and gives null.
  EXPECT_EQ(table->GetLevelData(1), table->levelData[1].Get()) << "the first record of that index";
  EXPECT_EQ(table->GetLevelData(2), table->levelData[2].Get());
  EXPECT_EQ(table->GetLevelData(3), nullptr);
}

TEST_F(PersistantLevelDataManagerTest, AnEmptyTableAnswersNone) {
  PersistantLevelDataManager* table = MakeTable({});
  EXPECT_EQ(table->GetLevelData(0), nullptr);
}

// Both holders carry the tag, so the tag alone does not decide which table is in charge.
TEST_F(PersistantLevelDataManagerTest, ALaterTableLeavesTheFirstOneInCharge) {
  PersistantLevelDataManager* first = MakeTable({1});
  PersistantLevelDataManager* later = MakeTable({1, 2});
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), first);
  // It has two child records, yet its list stays empty, because a second table does not gather
  // them.
  EXPECT_TRUE(later->levelData.empty()) << "the newcomer does nothing";
}

TEST_F(PersistantLevelDataManagerTest, AGoneTableIsLookedUpAgain) {
  PersistantLevelDataManager* first = MakeTable({1});
  ASSERT_EQ(PersistantLevelDataManager::GetInstance(), first);
  // Destroys the object at once, without waiting for a step. The next lookup must notice this and
  // not return the table it found before.
  world.DestroyImmediate(first->gameObject());
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), nullptr);
  PersistantLevelDataManager* second = MakeTable({3});
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), second);
  // The index 3 given to MakeTable was replaced by position 0 during the build.
  EXPECT_NE(second->GetLevelData(0), nullptr) << "its one entry is scene 0";
}

}  // namespace

namespace {

using game::GameModes;

// A table of scenes 0 to 35: the two scenes before the first level and chapters 0 and 1 whole,
// the first two levels of chapter 2.
struct HighscoreTest : PersistantLevelDataManagerTest {
  HighscoreTest() {
    std::vector<int> indices;
    for (int i = 0; i <= 35; ++i) indices.push_back(i);
    world.BeginBuild();
    GameObject* holder = world.CreateGameObject("SceneTransferData");
    holder->SetTag("SceneTransferData");
    // The table's board ids contain the suffixes of the mode settings, so the manager has to be
    // ready before the table builds its records.
    modes = holder->AddComponent<game::GameModeManager>();
    modes->modeSettings.resize(6);
    // Entry 1 is the one read for Story, as the "_story" board ids below show.
    modes->modeSettings[1].modeLeaderboardSuffix = "_story";
    table = holder->AddComponent<PersistantLevelDataManager>();
    for (int index : indices) {
      // The object name, padded to two digits, becomes part of the level board id: scene 5 gives
      // "Level05_story". The levelID set below does not appear in it.
      GameObject* child = world.CreateGameObject(fmt::format("Level{:02}", index));
      child->transform()->SetParent(holder->transform());
      auto* record = child->AddComponent<LevelData>();
      record->levelID = "level_" + std::to_string(index);
    }
    world.EndBuild();
  }

  // Both pointers are owned by the world, through the holder object.
  PersistantLevelDataManager* table = nullptr;
  game::GameModeManager* modes = nullptr;
};

enum class Check { Level, Chapter };

// One row: scores written in order, then a single read, which may be for another level to show how
// far a score spreads.
struct ScoreCase {
  const char* name;
  GameModes mode;
  // (level, score) recorded in order.
  std::vector<std::pair<int, int>> writes;
  int readLevel;
  int expected;
  // Tells a recorded score of 0 from no score at all; GetHighscore answers 0 for both.
  bool set;  // the record's set flag for the mode
};

std::ostream& operator<<(std::ostream& out, const ScoreCase& c) { return out << c.name; }

// Chapters have 16 levels: scenes 2 to 17 are chapter 0, 18 to 33 chapter 1, and 34 starts chapter
// 2. Survival writes at 20 and 25 thus reach scene 18 but not 34. Survival keeps the latest score,
// 300 after 900, while Story, Precision and Arcade keep the highest.
const std::vector<ScoreCase> kScores = {
    {"AFirstScoreIsTakenEvenWhenZero", GameModes::Story, {{3, 0}}, 3, 0, true},
    {"AHigherScoreReplacesTheRecord", GameModes::Story, {{3, 100}, {3, 250}}, 3, 250, true},
    {"ALowerScoreLeavesTheRecord", GameModes::Story, {{3, 250}, {3, 100}}, 3, 250, true},
    {"StoryScoresBelongToTheirLevel", GameModes::Story, {{3, 250}}, 4, 0, false},
    {"PrecisionScoresBelongToTheirLevel", GameModes::Precision, {{5, 40}, {5, 30}}, 5, 40, true},
    {"TheArcadeScoreIsSharedByEveryLevel", GameModes::Arcade, {{3, 500}, {20, 400}}, 33, 500, true},
    {"TheTimebombScoreIsSharedByEveryLevel", GameModes::Timebomb, {{2, 70}}, 35, 70, true},
    {"SurvivalWritesTheWholeChapterEvenLower", GameModes::Survival, {{20, 900}, {25, 300}}, 18, 300, true},
    {"SurvivalStopsAtTheChapterEnd", GameModes::Survival, {{20, 900}}, 34, 0, false},
    {"NoneKeepsNothing", GameModes::None, {{3, 10}}, 3, 0, false},
    {"ALevelWithoutARecordIsIgnored", GameModes::Story, {{80, 10}}, 80, 0, false},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct HighscoreTableTest : HighscoreTest, testing::WithParamInterface<ScoreCase> {};

TEST_P(HighscoreTableTest, RecordsAndReads) {
  const ScoreCase& c = GetParam();
  for (const auto& [level, score] : c.writes) table->SetHighscore(level, score, c.mode);
  EXPECT_EQ(table->GetHighscore(c.readLevel, c.mode), c.expected);
  const game::LevelSaveData* record = table->GetLevelSaveData(c.readLevel);
  // Level 80 has no record, so the pointer is checked before the flag is read.
  EXPECT_EQ(record && record->GetHighscoreSet(c.mode), c.set);
}

INSTANTIATE_TEST_SUITE_P(Scores, HighscoreTableTest, testing::ValuesIn(kScores),
                         [](const testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST_F(HighscoreTest, TheTableBuildsItsRecordsAndBoardIdsAfterTheModeManager) {
  EXPECT_EQ(game::GameModeManager::gameModeManagerInstance(), modes);
  // One score record for each scene from 0 to 35.
  ASSERT_EQ(table->scores.size(), 36u);
  EXPECT_TRUE(table->GetLevelSaveData(1)->unlocked) << "the scenes before the first level count as completed";
  EXPECT_FALSE(table->GetLevelSaveData(2)->unlocked);
  EXPECT_EQ(table->GetLevelSaveData(7)->levelID, "level_7");
  struct Board {
    int level;
    const char* chapterBoard;
  };
  // Tests both sides of a chapter border, 17 and 18. Scene 0 comes before the first level but
  // still counts towards chapter 0.
  for (const Board& b : {Board{0, "chapter_000_story"}, Board{17, "chapter_000_story"}, Board{18, "chapter_001_story"},
                         Board{34, "chapter_002_story"}}) {
    EXPECT_EQ(table->GetChapterScoreLeaderboardID(b.level, GameModes::Story), b.chapterBoard);
  }
  EXPECT_EQ(table->GetLevelScoreLeaderboardID(5, GameModes::Story), "Level05_story");
  // A scene outside the table gives an empty id rather than one for a chapter that is not there.
  EXPECT_EQ(table->GetChapterScoreLeaderboardID(90, GameModes::Story), "");
}

TEST_F(HighscoreTest, LocalScoresSumTheChapterAndTheMode) {
  table->SetHighscore(2, 10, GameModes::Story);
  table->SetHighscore(17, 20, GameModes::Story);
  table->SetHighscore(18, 40, GameModes::Story);
  table->SetHighscore(20, 300, GameModes::Survival);
  table->SetHighscore(3, 7, GameModes::Survival);
  // Any level of the chapter may be passed: 9 lies in chapter 0, which holds 10 + 20. The 40 at
  // scene 18 belongs to chapter 1.
  EXPECT_EQ(table->GetLocalChapterScoreLevelIndex(9, GameModes::Story), 30);
  EXPECT_EQ(table->GetLocalChapterScoreLevelIndex(30, GameModes::Survival), 300);
  EXPECT_EQ(table->GetLocalModeScore(GameModes::Story), 70);
  // A survival score stands in every level of its chapter but counts once per chapter: 300 + 7,
  // not 300 for each of 16 levels.
  EXPECT_EQ(table->GetLocalModeScore(GameModes::Survival), 307);
}

TEST_F(HighscoreTest, AMissedLookupWarnsOnlyWithTheDebugFlag) {
  engine::LogCapture log;
  EXPECT_EQ(table->GetHighscore(90, GameModes::Story), 0);
  // The miss itself is not an error: it reads as 0 and stays silent until debugSave is on.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  table->debugSave = true;
  table->SetHighscore(90, 5, GameModes::Story);
  // The message starts with the name of the object that holds the table.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "SceneTransferData PersistantLevelDataManager.SetHighscore(): no save data found for level "
                           "index 90"));
}

// Runs Initialise twice: first on an untouched record, which takes the defaults, then on a filled
// one, which must keep its values.
TEST(LevelDataTest, InitialiseFillsWhatSceneDataLeftEmpty) {
  game::RegisterGameTypes();
  World world;
  auto* record = world.CreateGameObject("Level")->AddComponent<LevelData>();
  EXPECT_TRUE(record->isInArcadeMode);
  EXPECT_FALSE(record->isInTimebombMode);
  record->Initialise();
  // An unset index becomes the largest int, which matches no real scene.
  EXPECT_EQ(record->sceneIndex, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(record->displayName, "Placeholder");
  // The outer parentheses stop the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(record->medalAwardValues, (std::vector<std::int32_t>{0, 499, 999}));
  record->sceneIndex = 4;
  record->displayName = "Dockyard";
  record->medalAwardValues = {10};
  record->Initialise();
  EXPECT_EQ(record->sceneIndex, 4);
  EXPECT_EQ(record->displayName, "Dockyard");
  // A list with one value is kept as it is and not filled up to three.
  EXPECT_EQ(record->medalAwardValues, (std::vector<std::int32_t>{10}));
}

}  // namespace
