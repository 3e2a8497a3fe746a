/*
 * Checks that a scripted unlock opens a level only in modes with standard levels, and that the
 * unlock file is written straight away. Each case builds a level table, sets the mode, unlocks one
 * level by index and then reads the file back to compare it with memory. A last test runs the same
 * call in a world without a table and expects an error instead of an unlock.
 */
#include "levels/level_objects/unlock_level.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "framework/persistence/cloud_file.h"
#include "tests/levels/level_table_fixture.h"

namespace {

using game::GameModes;

// A mode and whether an unlock made in it may take effect.
struct UnlockCase {
  const char* name;
  GameModes mode;
  bool unlocks;
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) { return out << c.name; }

const UnlockCase kUnlockCases[] = {
    {"StoryLevelsAreStandard", GameModes::Story, true},
    {"ArcadeLevelsAreLeftAlone", GameModes::Arcade, false},
    {"ArenaLevelsAreLeftAlone", GameModes::Precision, false},
};

struct UnlockLevelTest : level_testing::LevelTableWorld, testing::WithParamInterface<UnlockCase> {};

// Every scripted unlock asks the table to save, and the table writes the unlocks file at once:
// no missing-receiver error, and the unlock is on disk before the next level end.
TEST_P(UnlockLevelTest, AScriptedUnlockOpensStandardLevelsAndIsSavedAtOnce) {
  const UnlockCase& c = GetParam();
  MakeTable();
  // Gives the Precision case its arena levels, and must come before the unlock, which depends on
  // the kind of levels.
  modes->modeSettings[3].levels = game::GameModeSettings::LevelsType::Arena;
  modes->gameMode = c.mode;
  world.BeginBuild();
  auto* unlock = world.CreateGameObject("Unlock")->AddComponent<game::UnlockLevel>();
  world.EndBuild();
  EXPECT_EQ(unlock->levelData.Get(), table);
  engine::LogCapture log;
  ASSERT_FALSE(game::CloudFile::exists(table->unlockedFileName));
  unlock->UnlockLevelByIndex(7);
  EXPECT_EQ(table->GetLevelSaveData(7)->unlocked, c.unlocks);
  // Level numbers start at 1 and indexes at 0, so index 7 is level 8.
  EXPECT_EQ(table->LevelUnlocked(8), c.unlocks);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The file is expected in every case, even where the mode left the level locked.
  ASSERT_TRUE(game::CloudFile::exists(table->unlockedFileName));
  // Clears the flag in memory, so that a true value after the load can only have come from the
  // file.
  table->GetLevelSaveData(7)->unlocked = false;
  std::uint64_t readCRC = 0;
  ASSERT_TRUE(table->LoadUnlocked(table->unlockedFileName, readCRC, false));
  EXPECT_EQ(table->GetLevelSaveData(7)->unlocked, c.unlocks) << "the file holds the unlock";
}

INSTANTIATE_TEST_SUITE_P(Modes, UnlockLevelTest, testing::ValuesIn(kUnlockCases),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST(UnlockLevelAloneTest, WithoutALevelTableNothingIsUnlockedAndItSaysSo) {
  game::RegisterGameTypes();
  engine::World world;
  engine::LogCapture log;
  world.BeginBuild();
  auto* unlock = world.CreateGameObject("Unlock")->AddComponent<game::UnlockLevel>();
  world.EndBuild();
  unlock->UnlockLevelByIndex(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnlockLevel.UnlockLevelByIndex(): no level table, level 3 not unlocked"));
}

}  // namespace
