// The start-up scene of the shipped content, loaded as the runner loads it: the persistent set it
// makes is what every later scene reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "framework/game_types.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"

namespace {

// Registers the game types, loads the content into the fixture's own world, loads the first scene
// and steps one frame, so both tests begin with that scene's objects in place. The tests then
// reach the level table and the mode table through static accessors and compare them with the
// build list and with fixed values. ASSERT macros cannot be used in a constructor, so the result
// of the load is kept in `loaded` and each test asserts it first.
struct StartUpSceneTest : testing::Test {
  StartUpSceneTest() {
    game::RegisterGameTypes();
    loaded = engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT);
    engine::SceneManager::LoadFirstScene();
    world.Step(1.0f / 60.0f);
  }

  // Declared before the world, so it is built first and destroyed last; the counts checked below
  // include what set-up logged.
  engine::LogCapture log;
  engine::World world;
  bool loaded = false;
};

TEST_F(StartUpSceneTest, TheLevelTableHoldsEveryBuildSceneInBuildOrderAndOutlivesTheScene) {
  ASSERT_TRUE(loaded);
  const game::PersistantLevelDataManager* table = game::PersistantLevelDataManager::GetInstance();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->gameObject()->IsPersistent());
  const auto& scenes = engine::SceneManager::buildList().entries();
  // Must stop the test on a mismatch: the loop indexes both lists with the same i and would read
  // past a shorter table.
  ASSERT_EQ(table->levelData.size(), scenes.size());
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const game::LevelData* level = table->levelData[i].Get();
    ASSERT_NE(level, nullptr) << i;
    EXPECT_EQ(level->sceneIndex, scenes[i].buildIndex) << level->gameObject()->name();
    EXPECT_NE(level->gameObject()->name().find(scenes[i].name), std::string::npos) << level->gameObject()->name();
    EXPECT_EQ(table->GetLevelData(scenes[i].buildIndex), level) << scenes[i].name;
  }
  // The chapters the build list holds: a briefing and fifteen levels each, then the timebomb levels.
  EXPECT_EQ(table->GetChapterIndex(2), 0);
  // Chapters count from zero and take sixteen build indexes each: 2 to 17, 18 to 33 and 34 to 49.
  // So 33 is still chapter 1, 49 is the end of chapter 2, and 50 is the first timebomb level.
  EXPECT_EQ(table->GetChapterIndex(33), 1);
  EXPECT_EQ(table->GetChapterIndex(49), 2);
  EXPECT_TRUE(table->IsLastLevelOfChapter(17));
  EXPECT_TRUE(table->GetLevelData(18)->isBriefing);
  EXPECT_TRUE(table->GetLevelData(50)->isInTimebombMode);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StartUpSceneTest, TheModeTableHasItsSixModes) {
  ASSERT_TRUE(loaded);
  using Settings = game::GameModeSettings;
  const game::GameModeManager* modes = game::GameModeManager::gameModeManagerInstance();
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->modeSettings.size(), 6u);
  EXPECT_EQ(game::GameModeManager::GetGameMode(), game::GameModes::Story);
  struct Mode {
    game::GameModes mode;
    Settings::LevelsType levels;
    Settings::TallyScreenEvent tally;
    bool continues;
  };
  using M = game::GameModes;
  using L = Settings::LevelsType;
  using T = Settings::TallyScreenEvent;
  // Each row ties a mode to its levels, tally moment and continues, so swapped entries in the
  // table show up here.
  for (const Mode& m : {Mode{M::Story, L::Standard, T::LevelEnd, true}, Mode{M::Arcade, L::Arcade, T::OnDeath, true},
                        Mode{M::Timebomb, L::Arena, T::OnDeath, false}}) {
    const Settings* settings = game::GameModeManager::GetModeSettings(m.mode);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->levels, m.levels);
    EXPECT_EQ(settings->tallyScreenEvent, m.tally);
    EXPECT_EQ(settings->enableContinues, m.continues);
  }
  EXPECT_EQ(game::GameModeManager::GetModeSettings(game::GameModes::Precision)->scoringType,
            Settings::ScoringType::Accuracy);
}

}  // namespace
