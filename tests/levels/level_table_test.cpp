/*
 * Checks the level table itself: how entries are numbered, which levels and chapters are open, how
 * scenes map to chapters, and which names and headings are shown. The tests build the table from
 * child objects, change its flags, store items or game mode, and ask it questions by scene index.
 * Index, chapter and save record are tied together: scene 2 is the first level, each chapter spans
 * sixteen scenes, and a level's flag opens the level after it. The last test checks that classes,
 * fields and enum values can be looked up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "framework/game_types.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "tests/levels/level_table_fixture.h"

namespace {

using game::GameModeManager;
using game::GameModes;
using game::LevelData;
using game::PersistantLevelDataManager;

struct LevelTableTest : level_testing::LevelTableWorld {};

TEST_F(LevelTableTest, EntriesAreNumberedByTheOrderOfTheirNamesNotByCreation) {
  // Everything up to EndBuild acts as scene data: the fields and the inactive state are already
  // set when the table is created and collects its entries.
  world.BeginBuild();
  engine::GameObject* object = world.CreateGameObject("SceneTransferData");
  object->SetTag("SceneTransferData");
  auto* built = object->AddComponent<PersistantLevelDataManager>();
  // Created out of order, with stale scene indices from scene data, and one inactive entry.
  for (const char* name : {"Level02", "Level10", "Level00", "Level01", "LevelZZ"}) {
    engine::GameObject* child = world.CreateGameObject(name);
    child->transform()->SetParent(object->transform());
    auto* entry = child->AddComponent<LevelData>();
    entry->levelID = name;
    // The same wrong index on each entry shows that the table overwrites it with the position in
    // its own order.
    entry->sceneIndex = 40;
    if (std::string(name) == "LevelZZ") child->SetActive(false);
  }
  world.EndBuild();
  ASSERT_EQ(built->levelData.size(), 4u) << "inactive entries are not part of the table";
  // Positions are consecutive and are not parsed from the names: Level10 is the fourth name in
  // order, so it gets index 3.
  const std::vector<std::string> order = {"Level00", "Level01", "Level02", "Level10"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(built->levelData[i]->levelID, order[i]);
    EXPECT_EQ(built->levelData[i]->sceneIndex, i);
    EXPECT_EQ(built->scores[i].sceneIndex, i);
    EXPECT_EQ(built->scores[i].levelID, order[i]);
    // The addresses are compared, so the lookup by id has to return the record inside scores and
    // not a copy; changes made through it reach the table.
    EXPECT_EQ(built->GetLevelSaveData(order[i]), &built->scores[i]);
  }
  EXPECT_EQ(built->FirstLevelSceneIndex(), 0);
  EXPECT_EQ(built->levelIDLevelDataMap.size(), 4u);
}

TEST_F(LevelTableTest, ResetFillsDefaultsAndBoardIds) {
  MakeTable();
  const LevelData* first = table->GetLevelData(0);
  ASSERT_NE(first, nullptr);
  // The fixture leaves the thresholds unset, so these values come from the table's own reset.
  EXPECT_EQ(first->medalAwardValues, (std::vector<std::int32_t>{0, 499, 999}));
  struct Board {
    int level;
    const char* chapter;
  };
  // The chapter number is (level - 2) / 16: level 17 gives 15 / 16 = 0, level 18 gives 1 and level
  // 50 gives 3. The two scenes before the first level count as chapter 0.
  for (const Board& b : {Board{0, "chapter_000"}, Board{1, "chapter_000"}, Board{17, "chapter_000"},
                         Board{18, "chapter_001"}, Board{49, "chapter_002"}, Board{50, "chapter_003"}}) {
    EXPECT_EQ(table->GetLevelData(b.level)->chapterScoreLeaderboardID, b.chapter) << b.level;
  }
  // The board of a single level takes the object's name, Level07, and not its level id, level_7.
  EXPECT_EQ(table->GetLevelData(7)->levelScoreLeaderboardID, "Level07");
  EXPECT_EQ(table->GetLevelsCompletedCount(), 2) << "the two scenes before the first level";
}

// The `unlocked` flag on a level says that it was completed. Whether a level can be played is
// derived from the flag of the level before it, so the two must not be confused.
struct UnlockCase {
  const char* name;
  std::vector<int> completed;  // levels whose `unlocked` flag is set
  std::vector<int> ownedChapterItems;
  int level;
  bool unlocked;
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) { return out << c.name; }

// A level is open if it is at or before scene 2, if the previous level has its flag, or if its
// chapter's item is owned. Level 18 therefore needs the flag of level 17, the last of chapter 0; a
// flag on 16 opens only 17. An index past the table is closed.
const UnlockCase kUnlocks[] = {
    {"TheFirstLevelIsAlwaysOpen", {}, {}, 2, true},
    {"TheScenesBeforeItAreOpen", {}, {}, 1, true},
    {"TheSecondWaitsForTheFirst", {}, {}, 3, false},
    {"CompletingALevelOpensTheNext", {2}, {}, 3, true},
    {"OnlyTheNextOne", {2}, {}, 4, false},
    {"AChapterOpensAfterTheLastLevelOfTheOneBefore", {17}, {}, 18, true},
    {"AChapterIsClosedBeforeThat", {16}, {}, 18, false},
    {"TheChapterItemOpensItsFirstLevel", {}, {1}, 18, true},
    {"TheChapterItemOpensEveryLevelOfItsChapter", {}, {2}, 49, true},
    {"TheChapterItemOpensNoOtherChapter", {}, {1}, 34, false},
    {"ATimebombLevelFollowsTheLastLevel", {49}, {}, 50, true},
    {"ALevelPastTheTableIsClosed", {}, {}, 60, false},
};

struct UnlockTableTest : LevelTableTest, testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTableTest, LevelUnlocked) {
  const UnlockCase& c = GetParam();
  // The item ids are set through the fixture's hook, which runs before the table is created, as
  // scene data would be.
  MakeTable(53, [](PersistantLevelDataManager& t) {
    t.chapterUnlockStoreItemIDs = {"unlock_chapter_0", "unlock_chapter_1", "unlock_chapter_2"};
  });
  game::Store* store = MakeStore({"unlock_chapter_0", "unlock_chapter_1", "unlock_chapter_2"});
  (void)store;
  // Store items start out not owned; a quantity of 1 is what makes the table treat the chapter as
  // bought.
  for (int chapter : c.ownedChapterItems)
    game::Store::GetStoreItem("unlock_chapter_" + std::to_string(chapter))->quantity = 1;
  for (int level : c.completed) table->UnlockLevel(level);
  EXPECT_EQ(table->LevelUnlocked(c.level), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Rules, UnlockTableTest, testing::ValuesIn(kUnlocks),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

TEST_F(LevelTableTest, ChaptersOpenByTheirFirstLevelAndCompletelyByAllOfThem) {
  MakeTable(53, [](PersistantLevelDataManager& t) { t.chapterUnlockStoreItemIDs = {"", "", "unlock_chapter_2"}; });
  MakeStore({"unlock_chapter_2"});
  // Chapter 0 is open from the start because its first level always is. Chapter 1 would need the
  // flag of level 17 or an item.
  EXPECT_TRUE(table->ChapterUnlocked(0));
  EXPECT_FALSE(table->ChapterUnlocked(1));
  EXPECT_FALSE(table->ChapterCompletelyUnlocked(2));
  game::Store::GetStoreItem("unlock_chapter_2")->quantity = 1;
  EXPECT_TRUE(table->ChapterCompletelyUnlocked(2)) << "owning the item opens all sixteen levels";
  EXPECT_EQ(table->GetUnlockItemForChapter(2), game::Store::GetStoreItem("unlock_chapter_2"));
  // Three ids are configured, for chapters 0 to 2, so both 3 and -1 lie outside the list and must
  // give null.
  EXPECT_EQ(table->GetUnlockItemForChapter(3), nullptr) << "a chapter without an item id";
  EXPECT_EQ(table->GetUnlockItemForChapter(-1), nullptr);

  // To open levels 18 to 33, the flags move one scene back, to 17 to 32. Level 33 keeps its flag
  // unset; setting it would also open level 34, the start of the next chapter.
  table->UnlockChapterCompletely(1);
  EXPECT_TRUE(table->GetLevelSaveData(17)->unlocked) << "the scene before the chapter's first level";
  EXPECT_TRUE(table->GetLevelSaveData(32)->unlocked);
  EXPECT_FALSE(table->GetLevelSaveData(33)->unlocked) << "the chapter's last level is not itself completed";
  EXPECT_TRUE(table->ChapterCompletelyUnlocked(1));
  // The first two scenes count as completed, plus the sixteen flags just set. Buying chapter 2
  // opened its levels but completed none.
  EXPECT_EQ(table->GetLevelsCompletedCount(), 2 + 16);
}

TEST_F(LevelTableTest, ChapterArithmetic) {
  MakeTable();
  struct Case {
    int level;
    int chapter;
    bool lastOfChapter;
    bool lastOfGame;
  };
  // A level ends its chapter when (level - 2) % 16 is 15: 17 gives 15, 33 gives 31 % 16 = 15 and
  // 49 gives 47 % 16 = 15. The game ends at 49, not at 52, because the timebomb levels come after
  // the last chapter.
  for (const Case& c :
       {Case{0, 0, false, false}, Case{2, 0, false, false}, Case{16, 0, false, false}, Case{17, 0, true, false},
        Case{18, 1, false, false}, Case{33, 1, true, false}, Case{49, 2, true, true}, Case{50, 3, false, false}}) {
    EXPECT_EQ(table->GetChapterIndex(c.level), c.chapter) << c.level;
    EXPECT_EQ(table->IsLastLevelOfChapter(c.level), c.lastOfChapter) << c.level;
    EXPECT_EQ(table->IsLastLevelOfGame(c.level), c.lastOfGame) << c.level;
  }
  // Chapter 2 starts at 2 + 2 * 16 = 34.
  EXPECT_EQ(table->GetFirstSceneIndexOfChapter(2), 34);
  const std::vector<std::int32_t> chapter1 = table->GetChapterLevelIndices(1);
  ASSERT_EQ(chapter1.size(), 16u);
  EXPECT_EQ(chapter1.front(), 18);
  EXPECT_EQ(chapter1.back(), 33);
}

struct HeadingCase {
  const char* name;
  GameModes mode;
  int level;
  const char* overrideTop;
  const char* overrideBottom;
  const char* top;
  const char* bottom;
};

std::ostream& operator<<(std::ostream& out, const HeadingCase& c) { return out << c.name; }

// A level's own texts come first. Otherwise the last level of a chapter names that chapter, and
// any other level gets the default pair. In a mode with another levels type the mode's name is
// used even for level 33, which ends a chapter. The default spelling is compared literally, so a
// change to it has to be made here too.
const HeadingCase kHeadings[] = {
    {"AMissionInsideAChapter", GameModes::Story, 16, "", "", "MISSISON", "ACCOMPLISHED"},
    {"TheLastLevelOfAChapterNamesIt", GameModes::Story, 17, "", "", "Jungle", "COMPLETE"},
    {"TheLastLevelOfTheGame", GameModes::Story, 49, "", "", "Desert", "COMPLETE"},
    {"ALevelOverridesBoth", GameModes::Story, 17, "BOSS", "DOWN", "BOSS", "DOWN"},
    {"OtherLevelsTypesNameTheMode", GameModes::Arcade, 33, "", "", "Arcade", "COMPLETE"},
    {"ALevelPastTheTable", GameModes::Story, 70, "", "", "MISSISON", "ACCOMPLISHED"},
};

struct HeadingTableTest : LevelTableTest, testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTableTest, TallyHeadings) {
  const HeadingCase& c = GetParam();
  MakeTable();
  // The mode is set after the table is built, because the mode manager is created together with it
  // and starts in Story.
  GameModeManager::SetGameMode(c.mode);
  // Level 70 has no entry, so there is nothing to override, and the headings must cope with the
  // missing entry on their own.
  if (LevelData* entry = table->GetLevelData(c.level)) {
    entry->tallyScreenHeadingTop = c.overrideTop;
    entry->tallyScreenHeadingBottom = c.overrideBottom;
  }
  EXPECT_EQ(table->GetHeadingTopText(c.level), c.top);
  EXPECT_EQ(table->GetHeadingBottomText(c.level), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Headings, HeadingTableTest, testing::ValuesIn(kHeadings),
                         [](const testing::TestParamInfo<HeadingCase>& info) { return info.param.name; });

TEST_F(LevelTableTest, NamesAndModeLists) {
  MakeTable();
  EXPECT_EQ(table->GetFullLevelName(5), "Mission 5");
  EXPECT_EQ(table->GetFullLevelName(70), "No Level Found");
  EXPECT_EQ(table->GetChapterName(1), "City");
  EXPECT_EQ(table->GetChapterName(3), "") << "scenes after the last chapter have no chapter name";
  EXPECT_EQ(table->GetChapterName(-1), "");
  EXPECT_EQ(table->GetChapterNameByLevelIndex(20), "City");
  // From here on the same level index answers with the mode's name instead of its chapter's, since
  // Arcade has its own levels type.
  GameModeManager::SetGameMode(GameModes::Arcade);
  EXPECT_EQ(table->GetChapterNameByLevelIndex(20), "Arcade");
  EXPECT_EQ(table->GetAggregateName(3), "Arcade");
  // Both lists come from the flags on the entries, which the fixture sets for 50 to 52 and for 2
  // to 49, 48 levels in all.
  EXPECT_EQ(table->GetTimebombLevels(), (std::vector<std::int32_t>{50, 51, 52}));
  const std::vector<std::int32_t> arcade = table->GetArcadeLevels();
  ASSERT_EQ(arcade.size(), 48u);
  EXPECT_EQ(arcade.front(), 2);
  EXPECT_EQ(arcade.back(), 49);
}

TEST_F(LevelTableTest, MissedLookupsWarnOnlyWithTheDebugFlag) {
  MakeTable(5);
  // Capturing starts after the table is built, so only the lookups below are counted. The table
  // holds levels 0 to 4, which makes 9 a miss.
  engine::LogCapture log;
  table->UnlockLevel(9);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  // The flag changes only the logging: the second miss is reported, and the name lookup still
  // returns its fallback text.
  table->debugSave = true;
  table->UnlockLevel(9);
  EXPECT_EQ(table->GetFullLevelName(9), "No Level Found");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "SceneTransferData PersistantLevelDataManager.UnlockLevel(): no save data found for level "
                           "index 9"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "SceneTransferData PersistantLevelDataManager.GetFullLevelName(): no LevelData found for "
                           "level index 9"));
}

}  // namespace

namespace {

TEST(LevelTableReflectionTest, SceneDataFindsTheTableAndItsDisplaysByName) {
  game::RegisterGameTypes();
  struct Class {
    const char* name;
    std::vector<const char*> fields;
  };
  // These strings have to match the registered names letter by letter, unusual spellings included.
  // Renaming a class or field in code alone would break the lookup, and scene data that uses the
  // old name would no longer find it.
  const std::vector<Class> classes = {
      {"PersistantLevelDataManager",
       {"chapterNames", "chapterLevelCount", "chapterCount", "firstLevelSceneIndex", "unlockedFileName",
        "saveFileNamePostFix", "debugSave", "chapterUnlockStoreItemIDs", "missionHeadingTopDefault"}},
      {"LevelData", {"levelID", "displayName", "medalAwardValues", "precisionAwardValues", "missionLocation"}},
      {"LevelDataLoadedListener", {"removeMe"}},
      {"MedalDisplay", {"medalRenderers", "emptyMedalRenderers", "medalAniamtion", "fillVelocity", "awardedMaterial"}},
      {"ChapterHighscoreDisplay", {"scoreDisplay", "modeType", "chapterIndex"}},
      {"ChapterMedalCounter", {"chapterName", "medalCounter", "chapterNumber"}},
      {"GameModeHighscoreDisplay", {"scoreDisplay", "modeType", "modeName"}},
      {"GameModeMedalCounter", {"medalCounter", "modeType", "modeName"}},
      {"TargetScoreDisplay", {"targetScore", "leveldata"}},
      {"GameModeSelector", {}},
  };
  for (const Class& c : classes) {
    const engine::ClassInfo* info = engine::ClassDB::Find(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    for (const char* field : c.fields) {
      // Only fields that the class registers itself are searched, so one that moves to a base
      // class fails here.
      const auto& own = info->ownFields();
      EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const engine::FieldInfo& f) { return f.name == field; }))
          << c.name << "." << field;
    }
  }
  const engine::EnumInfo* modes = engine::ClassDB::FindEnum("GameModes");
  ASSERT_NE(modes, nullptr);
  // The position in the name array has to equal the enum's numeric value; inserting or reordering
  // a mode in only one of the two places fails here.
  for (std::size_t i = 0; i < game::kGameModeNames.size(); ++i)
    EXPECT_EQ(modes->NameOf(static_cast<std::int32_t>(i)), game::kGameModeNames[i]) << "the save files' mode names";
}

}  // namespace
