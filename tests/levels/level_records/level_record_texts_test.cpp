/*
 * Checks the texts and counters that show a player's records: medals and best scores per chapter
 * and mode, the target score in the HUD, and the mode selector. Each test makes a level table,
 * builds the displays around text meshes and compares the strings they write. Records reach the
 * displays in two ways, by reading the table at creation or in the first frame, and by a refresh
 * when a score file is loaded. The current mode and first level are static state of the mode
 * manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "framework/persistence/cloud_file.h"
#include "hero/counters/stat_counter.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_records/chapter_highscore_display.h"
#include "levels/level_records/chapter_medal_counter.h"
#include "levels/level_records/game_mode_highscore_display.h"
#include "levels/level_records/game_mode_medal_counter.h"
#include "levels/level_records/game_mode_selector.h"
#include "levels/level_records/target_score_display.h"
#include "levels/persistant_level_data_manager.h"
#include "tests/levels/level_table_fixture.h"

namespace {

using game::GameModes;

struct LevelRecordTextsTest : level_testing::LevelTableWorld {
  // Creates the text mesh on an object of its own, before the display that will write to it.
  engine::TextMesh* Text(const std::string& name) {
    return world.CreateGameObject(name)->AddComponent<engine::TextMesh>();
  }
  static std::string Of(const engine::TextMesh* mesh) { return mesh->text; }
};

TEST_F(LevelRecordTextsTest, FreshChaptersAndModesShowNothingEarned) {
  MakeTable();
  engine::TextMesh* chapterName = Text("ChapterName");
  engine::TextMesh* chapterMedals = Text("ChapterMedals");
  engine::TextMesh* best = Text("Best");
  engine::TextMesh* modeName = Text("ModeName");
  engine::TextMesh* modeMedals = Text("ModeMedals");
  // The medal counters write their text from the creation hook, so meshes and numbers must be
  // assigned before EndBuild.
  world.BeginBuild();
  auto* counter = world.CreateGameObject("Counter")->AddComponent<game::ChapterMedalCounter>();
  counter->chapterName = chapterName;
  counter->medalCounter = chapterMedals;
  counter->chapterNumber = 1;
  auto* chapterBest = world.CreateGameObject("ChapterBest")->AddComponent<game::ChapterHighscoreDisplay>();
  chapterBest->scoreDisplay = best;
  chapterBest->modeType = GameModes::Story;
  chapterBest->chapterIndex = 1;
  auto* modeCounter = world.CreateGameObject("ModeCounter")->AddComponent<game::GameModeMedalCounter>();
  modeCounter->medalCounter = modeMedals;
  modeCounter->modeName = modeName;
  modeCounter->modeType = GameModes::Story;
  world.EndBuild();
  EXPECT_EQ(Of(chapterName), "City");
  EXPECT_EQ(Of(chapterMedals), "0/48") << "sixteen levels of three Story medals";
  // All of Story: 48 levels of three medals each.
  EXPECT_EQ(Of(modeMedals), "0/144");
  EXPECT_EQ(Of(modeName), "Story");
  EXPECT_EQ(Of(best), "") << "the chapter's best waits for its first frame to take the table";
  // The first frame is what fills the best score, while the medal texts above were ready without a
  // step.
  world.Step(0.1f);
  EXPECT_EQ(Of(best), "Best: 0");
}

// The displays are built on an empty table, then scores are set, saved, wiped and loaded again.
// The texts must follow the load without another step of the world.
TEST_F(LevelRecordTextsTest, ALoadedFileRefreshesEveryDisplayOnScreen) {
  MakeTable();
  engine::TextMesh* chapterMedals = Text("ChapterMedals");
  engine::TextMesh* chapterBest = Text("ChapterBest");
  engine::TextMesh* modeBest = Text("ModeBest");
  engine::TextMesh* modeMedals = Text("ModeMedals");
  world.BeginBuild();
  auto* counter = world.CreateGameObject("Counter")->AddComponent<game::ChapterMedalCounter>();
  counter->medalCounter = chapterMedals;
  auto* best = world.CreateGameObject("ChapterBest")->AddComponent<game::ChapterHighscoreDisplay>();
  best->scoreDisplay = chapterBest;
  best->modeType = GameModes::Story;
  auto* modeScore = world.CreateGameObject("ModeBest")->AddComponent<game::GameModeHighscoreDisplay>();
  modeScore->scoreDisplay = modeBest;
  modeScore->modeType = GameModes::Arcade;
  auto* modeCounter = world.CreateGameObject("ModeCounter")->AddComponent<game::GameModeMedalCounter>();
  modeCounter->medalCounter = modeMedals;
  modeCounter->modeType = GameModes::Story;
  world.EndBuild();
  world.Step(0.1f);
  EXPECT_EQ(Of(modeBest), "Best: 0");

  // Another table writes its scores; this one loads them.
  table->SetHighscore(3, 600, GameModes::Story);
  table->SetHighscore(4, 1500, GameModes::Story);
  table->SetHighscore(2, 320, GameModes::Arcade);
  table->SaveScores("scores.save");
  // Wipes the scores in memory, so the texts below can only be right if the load restored them.
  table->ResetLevelData();
  // The load gets this remembered checksum as an argument; zeroing it keeps the value of an
  // earlier load or save out of the way.
  table->loadedScoresCRC = 0;
  ASSERT_TRUE(table->LoadScores("scores.save", table->loadedScoresCRC, false));
  EXPECT_EQ(Of(chapterMedals), "5/48");
  // A chapter's best is the sum over its levels: 600 + 1500 = 2100. The 320 scored in Arcade stays
  // out of it.
  EXPECT_EQ(Of(chapterBest), "Best: 2100");
  EXPECT_EQ(Of(modeBest), "Best: 320");
  EXPECT_EQ(Of(modeMedals), "5/144");

  // A destroyed display hears nothing more.
  world.DestroyImmediate(counter->gameObject());
  // Loads the same file a second time with one listener gone. The call must not reach the
  // destroyed counter, and the sum must be replaced, not added up to 4200.
  table->loadedScoresCRC = 0;
  EXPECT_TRUE(table->LoadScores("scores.save", table->loadedScoresCRC, false));
  EXPECT_EQ(Of(chapterBest), "Best: 2100");
}

// The same level has 450 in Story and 90 in Precision, so a display that ignored the mode would
// show the wrong one of the two.
TEST_F(LevelRecordTextsTest, TheHudTargetIsTheLevelsHighscoreInTheCurrentMode) {
  MakeTable();
  // The table has to outlive the scene load below, because the display looks for it in the new
  // scene.
  world.DontDestroyOnLoad(holder);
  table->SetHighscore(5, 450, GameModes::Story);
  table->SetHighscore(5, 90, GameModes::Precision);
  game::GameModeManager::SetGameMode(GameModes::Precision);
  // Filled in by the scene's build function, which captures it by reference; it stays null until
  // the scene has been built.
  game::StatCounter* target = nullptr;
  world.LoadFirstScene(
      {"Level05", "", 5, engine::LoadSceneMode::Single, [&target](engine::World& w, const engine::Scene&) {
         engine::GameObject* hud = w.CreateGameObject("TargetScore");
         target = hud->AddComponent<game::StatCounter>();
         hud->AddComponent<game::TargetScoreDisplay>();
       }});
  // The counter is read only after a frame, which gives the display the chance to find the table
  // and write its target.
  world.Step(0.1f);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Count(), 90);
}

// Both setters end in static state, read back here through the mode manager and not through the
// selector. SetMode takes a plain integer, hence the cast.
TEST_F(LevelRecordTextsTest, TheModeSelectorSetsTheModeAndTheFirstLevel) {
  MakeTable();
  auto* selector = world.CreateGameObject("Buttons")->AddComponent<game::GameModeSelector>();
  selector->SetMode(static_cast<int>(GameModes::Survival));
  selector->SetInitialLevel(18);
  EXPECT_EQ(game::GameModeManager::GetGameMode(), GameModes::Survival);
  EXPECT_EQ(game::GameModeManager::GetInitialLevel(), 18);
}

}  // namespace
