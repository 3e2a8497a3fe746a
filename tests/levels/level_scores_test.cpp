/*
 * Checks how high scores turn into medals, progress and chapter or mode totals, and how a cached
 * online score changes them. Each test builds a fresh level table, sets scores through it and
 * reads the results back, so the table has to exist before any score is set. Levels 2 to 49 form
 * chapters of sixteen, which puts levels 18 to 33 in chapter 1. The online cases create the
 * leaderboard object after the local scores are in place, then compare both the score returned and
 * the score left in storage.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/level_save_data.h"
#include "levels/persistant_level_data_manager.h"
#include "store/leaderboards/leaderboard_manager.h"
#include "tests/levels/level_table_fixture.h"

namespace {

using game::GameModes;
using game::LevelData;
using game::LevelSaveData;

struct LevelScoresTest : level_testing::LevelTableWorld {
  // A leaderboard facade that has cached the player's entries on these boards.
  game::LeaderboardManager* MakeLeaderboards(const std::vector<std::pair<std::string, int>>& cached) {
    // The table is not handed this object and the callers drop the returned pointer: creating it
    // in the world is enough for the table's score lookups to use it.
    auto* manager = world.CreateGameObject("Leaderboards")->AddComponent<game::LeaderboardManager>();
    for (const auto& [board, value] : cached) {
      game::LeaderboardScore score;
      score.leaderboardId = board;
      score.value = value;
      // Every cached entry gets the same rank, so a rank lookup that finds one gives 7 whatever
      // its score.
      score.rank = 7;
      manager->OnScoreForPlayerLoaded("", score);
    }
    return manager;
  }
};

TEST_F(LevelScoresTest, MedalsAndProgressAgainstTheDefaultThresholds) {
  MakeTable(5);
  const LevelData* level = table->GetLevelData(3);
  struct Case {
    int score;
    int medals;
  };
  // A threshold must be beaten, not just reached. With 0, 499 and 999, a score of 499 beats only
  // the first and earns one medal, while 500 beats two. For the same reason a score of 0 earns
  // nothing.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{499, 1}, Case{500, 2}, Case{999, 2}, Case{1000, 3}, Case{-4, 0}}) {
    EXPECT_EQ(level->GetMedalEarnedCount(c.score, GameModes::Story), c.medals) << c.score;
    EXPECT_EQ(table->GetMedalEarnedCount(3, c.score, GameModes::Story), c.medals) << c.score;
    for (int medal = 0; medal < 3; ++medal)
      EXPECT_EQ(level->GetMedalIndexEarned(c.score, GameModes::Story, medal), medal < c.medals) << c.score;
  }
  struct Progress {
    int score;
    int currentMedal;
    float expected;
  };
  // Progress runs from the threshold of the last medal earned to the next one, held between 0 and
  // 1. With one medal, 250 gives (250 - 0) / (499 - 0); with two, 500 gives (500 - 499) / (999 -
  // 499) = 0.002. With all three medals there is no next threshold, and the result is 0.
  for (const Progress& p :
       {Progress{250, 1, 250.0f / 499.0f}, Progress{499, 1, 1.0f}, Progress{500, 2, 0.002f}, Progress{1000, 3, 0.0f},
        Progress{0, 0, 0.0f}, Progress{-20, 1, 0.0f}, Progress{5000, 2, 1.0f}, Progress{100, -1, 0.0f}}) {
    EXPECT_NEAR(level->GetCurrentMedalPercentage(p.score, p.currentMedal, GameModes::Story), p.expected, 1e-6f)
        << p.score << " with " << p.currentMedal;
  }
  // Medal indices run from 0 to 2; one outside that range counts as not earned, even for a score
  // above every threshold.
  EXPECT_FALSE(level->GetMedalIndexEarned(5000, GameModes::Story, 3));
  EXPECT_FALSE(level->GetMedalIndexEarned(5000, GameModes::Story, -1));
}

TEST_F(LevelScoresTest, OnlyStoryAndPrecisionHaveMedals) {
  MakeTable();
  LevelData* level = table->GetLevelData(4);
  EXPECT_EQ(level->GetMaxMedals(GameModes::Precision), 0) << "no Precision thresholds";
  EXPECT_EQ(level->GetCurrentMedalPercentage(50, 0, GameModes::Precision), 0.0f);
  level->precisionAwardValues = {10, 10, 30};
  EXPECT_EQ(level->GetMedalEarnedCount(20, GameModes::Precision), 2);
  // The span from the first medal to the second is 10 - 10 = 0, so the result has to be 0 instead
  // of a division by zero.
  EXPECT_EQ(level->GetCurrentMedalPercentage(20, 1, GameModes::Precision), 0.0f) << "two equal thresholds";
  for (GameModes mode : {GameModes::None, GameModes::Arcade, GameModes::Survival, GameModes::Timebomb}) {
    EXPECT_EQ(level->GetMedalEarnedCount(5000, mode), 0);
    EXPECT_EQ(table->GetModeMaxMedals(mode), 0);
  }
  // Sixteen levels with three medals each make 48 for a chapter and 144 for three chapters; the
  // timebomb levels 50 to 52 add nothing.
  EXPECT_EQ(table->GetChapterMaxMedals(1, GameModes::Story), 48);
  EXPECT_EQ(table->GetModeMaxMedals(GameModes::Story), 144);

  // 600 earns two medals, 1200 three and 100 one. Levels 18 and 19 give chapter 1 its 5, and level
  // 40 in chapter 2 brings the mode to 6. By index, all three levels hold medal 0, two hold medal
  // 1 and only level 19 holds medal 2.
  table->SetHighscore(18, 600, GameModes::Story);
  table->SetHighscore(19, 1200, GameModes::Story);
  table->SetHighscore(40, 100, GameModes::Story);
  EXPECT_EQ(table->GetMedalEarnedCount(19, GameModes::Story), 3);
  EXPECT_EQ(table->GetChapterMedalEarnedCount(1, GameModes::Story), 5);
  EXPECT_EQ(table->GetChapterMedalIndexEarnedCount(1, GameModes::Story, 2), 1);
  EXPECT_EQ(table->GetModeMedalEarnedCount(GameModes::Story), 6);
  EXPECT_EQ(table->GetModeMedalIndexEarnedCount(GameModes::Story, 0), 3);
  EXPECT_EQ(table->GetModeMedalIndexEarnedCount(GameModes::Story, 1), 2);
}

TEST_F(LevelScoresTest, SurvivalPastTheLastChapterWritesOnlyTheRecordsThatExist) {
  MakeTable();
  // A Survival score is stored in every level of its chapter. Level 51 falls in the block of
  // sixteen that starts at 50, but the table ends at 52, so the write has to stop there and must
  // not add records.
  table->SetHighscore(51, 700, GameModes::Survival);
  for (int level : {50, 51, 52}) EXPECT_EQ(table->GetHighscore(level, GameModes::Survival), 700) << level;
  EXPECT_EQ(table->GetHighscore(49, GameModes::Survival), 0);
  EXPECT_EQ(table->scores.size(), 53u);
}

struct OnlineCase {
  const char* name;
  GameModes mode;
  bool manager;
  std::vector<std::pair<std::string, int>> cached;
  int expected;     // GetChapterScore(20) for Story and Survival, GetModeScore otherwise
  int storedAfter;  // the local value afterwards: Survival of level 25, or the shared score
};

std::ostream& operator<<(std::ostream& out, const OnlineCase& c) { return out << c.name; }

// Locally: Story 100 on levels 18 and 19, Survival 300 in chapter 1, Arcade 400, Timebomb 50.
const OnlineCase kOnline[] = {
    {"NoFacadeStoryIsLocal", GameModes::Story, false, {}, 200, 200},
    {"NoFacadeSurvivalIsLocal", GameModes::Survival, false, {}, 300, 300},
    {"NothingCachedIsLocal", GameModes::Survival, true, {}, 300, 300},
    {"AHigherOnlineStoryIsShownNotWritten", GameModes::Story, true, {{"chapter_001", 900}}, 900, 200},
    {"AHigherOnlineSurvivalIsWrittenIntoTheChapter", GameModes::Survival, true, {{"chapter_001", 800}}, 800, 800},
    {"ALowerOnlineSurvivalChangesNothing", GameModes::Survival, true, {{"chapter_001", 100}}, 300, 300},
    {"AHigherOnlineArcadeIsRecorded", GameModes::Arcade, true, {{"board_Arcade", 950}}, 950, 950},
    {"ALowerOnlineTimebombChangesNothing", GameModes::Timebomb, true, {{"board_Timebomb", 10}}, 50, 50},
    {"PrecisionHasNoModeScore", GameModes::Precision, true, {}, 0, 0},
};

struct OnlineScoreTest : LevelScoresTest, testing::WithParamInterface<OnlineCase> {};

TEST_P(OnlineScoreTest, TheHigherOfLocalAndOnline) {
  const OnlineCase& c = GetParam();
  MakeTable();
  table->SetHighscore(18, 100, GameModes::Story);
  table->SetHighscore(19, 100, GameModes::Story);
  table->SetHighscore(20, 300, GameModes::Survival);
  table->SetHighscore(3, 400, GameModes::Arcade);
  table->SetHighscore(3, 50, GameModes::Timebomb);
  if (c.manager) MakeLeaderboards(c.cached);
  const bool chapterMode = c.mode == GameModes::Story || c.mode == GameModes::Survival;
  EXPECT_EQ(chapterMode ? table->GetChapterScore(20, c.mode) : table->GetModeScore(c.mode), c.expected);
  switch (c.mode) {
    case GameModes::Story:
      // Level 30 has no score of its own but shares the chapter, so this reads the local sum, 100
      // + 100. An online 900 must leave it at 200.
      EXPECT_EQ(table->GetLocalChapterScoreLevelIndex(30, GameModes::Story), c.storedAfter);
      break;
    case GameModes::Survival:
      // The first, a middle and the last level of chapter 1 show that the score reached the whole
      // chapter, not just level 20 where it was set.
      for (int level : {18, 25, 33}) EXPECT_EQ(table->GetHighscore(level, GameModes::Survival), c.storedAfter);
      break;
    case GameModes::Arcade:
      EXPECT_EQ(LevelSaveData::arcadeHighscore(), c.storedAfter);
      break;
    case GameModes::Timebomb:
      EXPECT_EQ(LevelSaveData::timebombHighscore(), c.storedAfter);
      break;
    default:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, OnlineScoreTest, testing::ValuesIn(kOnline),
                         [](const testing::TestParamInfo<OnlineCase>& info) { return info.param.name; });

TEST_F(LevelScoresTest, ModeScoresSumTheChaptersAndAggregatesFollowTheLevelsType) {
  MakeTable();
  table->SetHighscore(2, 10, GameModes::Story);
  table->SetHighscore(20, 20, GameModes::Story);
  table->SetHighscore(40, 30, GameModes::Story);
  // This lands in all sixteen records of chapter 2, yet the mode score and the total count it
  // once, as 70.
  table->SetHighscore(40, 70, GameModes::Survival);
  table->SetHighscore(3, 400, GameModes::Arcade);
  EXPECT_EQ(table->GetModeScore(GameModes::Story), 60);
  EXPECT_EQ(table->GetModeScore(GameModes::Survival), 70);
  EXPECT_EQ(table->GetChapterScoreChapterIndex(2, GameModes::Story), 30);
  EXPECT_EQ(table->GetLocalChapterScoreChapterIndex(2, GameModes::Survival), 70);
  EXPECT_EQ(table->GetLocalTotalScore(), 60 + 400 + 70);

  std::string rank = "unchanged";
  EXPECT_EQ(table->GetAggregateScore(20, GameModes::Story), 20) << "standard levels: the chapter";
  EXPECT_EQ(table->GetAggregateRank(20, GameModes::Story, rank), -1);
  EXPECT_EQ(rank, "") << "no leaderboard facade";
  // Only the Arcade board is cached, so a Story rank now finds a facade without an entry: still
  // -1, but with a text.
  MakeLeaderboards({{"board_Arcade", 5}});
  EXPECT_EQ(table->GetAggregateRank(20, GameModes::Story, rank), -1);
  EXPECT_EQ(rank, "OFFLINE");
  // The cached Arcade score of 5 loses to the local 400, yet the rank still comes from the cached
  // entry.
  game::GameModeManager::SetGameMode(GameModes::Arcade);
  EXPECT_EQ(table->GetAggregateScore(20, GameModes::Arcade), 400) << "other levels types: the mode";
  EXPECT_EQ(table->GetAggregateRank(20, GameModes::Arcade, rank), 7);
  EXPECT_EQ(rank, "7");
}

}  // namespace
