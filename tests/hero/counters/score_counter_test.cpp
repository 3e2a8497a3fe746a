/*
 * Drives a hero's score from the moment it is awarded to what the screen and the leaderboards
 * receive. An award goes into the score counter at once or waits in a queue on game time, while a
 * separate shown number climbs towards the active counter, which is the accuracy in Precision
 * mode. Callouts feed the same score and also the combo, and a level-end component turns the
 * result into a stored record and board reports. Where a test picks a game mode, it does so before
 * making the score counter, and a frame runs before the first award.
 */
#include "hero/counters/score_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/services/providers.h"
#include "engine/render/text_mesh.h"
#include "framework/time/delta_realtime.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/save_and_report_score.h"
#include "hero/counters/score_on_start.h"
#include "hero/counters/stat_counter.h"
#include "hero/hero_fixture.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"
#include "store/leaderboards/leaderboard_manager.h"
#include "support/recording_leaderboards.h"
#include "ui/hud/slide_on_off.h"

namespace {

using game::GameModes;
using game::ScoreCounter;
using Scoring = game::GameModeSettings::ScoringType;

struct ScoreCounterTest : hero_testing::HeroFixture {
  ScoreCounterTest() {
    world.CreateGameObject("Clock")->AddComponent<game::DeltaRealtime>();
    MakeAchievementManager();
  }

  // The display's pulse: a presenter whose slide-on clip lasts a second.
  game::SlideOnOff* AddPulse(ScoreCounter* counter) {
    // The world takes ownership of the clip here, and the raw pointer that comes back is used both
    // in the animation's clip list and as the presenter's slide-on clip.
    auto clip = std::make_unique<engine::AnimationClip>("Score_Pulse");
    clip->SetLength(1.0f);
    engine::AnimationClip* pulseClip = world.AdoptAsset(std::move(clip));
    engine::GameObject* o = Make("Pulse", [pulseClip](engine::GameObject& g) {
      auto* anim = g.AddComponent<engine::Animation>();
      // With automatic play off, a pulse seen on screen later was started by the counter and not
      // by the animation itself.
      anim->playAutomatically = false;
      anim->clips = {pulseClip};
      g.AddComponent<game::SlideOnOff>()->slideOn = pulseClip;
    });
    counter->slideOnOff = o->GetComponent<game::SlideOnOff>();
    return counter->slideOnOff.Get();
  }

  // Two numbers are kept apart throughout: the one on the display, which may lag behind or follow
  // the accuracy, and the real score below, which changes as soon as an award lands.
  static std::int32_t Shown(const ScoreCounter* c) { return c->hudDisplayScoreCounter->Count(); }
  static std::int32_t Score(const ScoreCounter* c) { return c->scoreCounter->Count(); }
};

struct ImmediateCase {
  const char* name;
  GameModes mode;
  std::int32_t shown;
  std::vector<std::string> reports;
};
// The test framework prints a parameter through this operator, so a failure shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ImmediateCase& c) { return out << c.name; }

struct ScoreImmediateTest : ScoreCounterTest, testing::WithParamInterface<ImmediateCase> {};

TEST_P(ScoreImmediateTest, AddsAtOncePulsesAndReportsByMode) {
  const ImmediateCase& c = GetParam();
  MakeGameModes(c.mode, Scoring::Standard);
  ScoreCounter* counter = MakeScoreCounter();
  game::SlideOnOff* pulse = AddPulse(counter);
  Frame();
  // No frame runs between this call and the checks, so the score, the shown number, the pulse and
  // the report must come from the call itself.
  counter->AddScoreImmediate(500);
  EXPECT_EQ(Score(counter), 500);
  EXPECT_EQ(Shown(counter), c.shown);
  EXPECT_TRUE(pulse->OnScreen());
  EXPECT_EQ(Reports(), c.reports);
}

// The mode decides both the report and the shown number. Arcade and Timebomb send the same 500
// under different keys and Story sends nothing; in Precision the score still becomes 500 while the
// display stays at 0, because it belongs to the accuracy.
const ImmediateCase kImmediateCases[] = {
    {"ArcadeReportsPrivate", GameModes::Arcade, 500, {"private=500"}},
    {"TimebombReportsMolotov", GameModes::Timebomb, 500, {"molotov=500"}},
    {"StoryReportsNothing", GameModes::Story, 500, {}},
    {"PrecisionLeavesTheShownNumberToTheAccuracy", GameModes::Precision, 0, {}},
};
// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreImmediateTest, testing::ValuesIn(kImmediateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreCounterTest, DelayedScoresArriveAfterTheirGameTimeAndTheNumberCountsUpWithTicks) {
  MakeGameModes(GameModes::Story, Scoring::Standard);
  ScoreCounter* counter = MakeScoreCounter();
  auto* source = counter->gameObject()->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Create(world, "Tick", 1.0f);
  Frame();
  // The total counts queued awards before they arrive: 1000 + 100 + 7 = 1107 while the score is
  // still 0. The first two share a 0.2 s delay and land together as 1100, leaving the 7 with its
  // 0.5 s delay as the one entry in the queue.
  counter->QueueDelayedScore(1000, 0.2f);
  counter->QueueDelayedScore(game::ScoreValues::Pickup, 0.2f);
  counter->QueueDelayedScore(7, 0.5f);
  EXPECT_EQ(counter->GetTotalScore(), 1107);
  Frames(11);  // 0.183 s
  EXPECT_EQ(Score(counter), 0);
  Frames(2);  // 0.217 s: both arrive in the same frame
  EXPECT_EQ(Score(counter), 1100);
  EXPECT_EQ(counter->delayedScores.size(), 1u);
  EXPECT_EQ(counter->GetTotalScore(), 1107);

  // The shown number moves 5% of the distance a frame at 60 frames a second, at least one point.
  std::vector<std::int32_t> shown;
  // Moving about 5% of the remaining distance a frame, six frames cover roughly a quarter of 1100,
  // so the last sample must still be well short of the target.
  for (int i = 0; i < 6; ++i) {
    Frame();
    shown.push_back(Shown(counter));
  }
  EXPECT_EQ(shown[0], 54) << "the whole part of 3 x 1100 x 1/60";
  EXPECT_GT(shown[1], shown[0]);
  EXPECT_LT(shown.back(), 1100);
  // The clip is a second long and six frames last 0.1 s. Had it played straight through the climb,
  // its time would be past 0.05 s, so a smaller value shows that it was restarted.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LE(source->time(), 0.05f + 1e-4f) << "the tick restarts at most every 0.05 s";
  // By now 49 frames, about 0.82 s, have passed since queueing, so the award of 7 is in. The long
  // wait after it covers the slow end of the climb: under 20 points away, 5% is less than a point,
  // and without the one-point minimum the number would never reach 1107.
  Frames(30);
  EXPECT_EQ(Score(counter), 1107);
  Frames(300);
  EXPECT_EQ(Shown(counter), 1107);
}

TEST_F(ScoreCounterTest, PauseFreezesTheNumberAndTheDelays) {
  ScoreCounter* counter = MakeScoreCounter();
  Frame();
  counter->AddScore(100);
  counter->QueueDelayedScore(50, 0.1f);
  // A time scale of 0 stops game time while frames go on. The direct award of 100 is already in
  // the score, but neither the display nor the queued delay may move during these 60 frames.
  world.clock().timeScale = 0.0f;
  Frames(60);
  EXPECT_EQ(Shown(counter), 0);
  EXPECT_EQ(Score(counter), 100);
  EXPECT_FLOAT_EQ(counter->delayedScores.at(0).delay, 0.1f);
  world.clock().timeScale = 1.0f;
  // Ten frames are about 0.17 s of game time, enough for the untouched 0.1 s delay to run out and
  // add its 50.
  Frames(10);
  EXPECT_EQ(Score(counter), 150);
  EXPECT_GT(Shown(counter), 0);
}

TEST_F(ScoreCounterTest, InPrecisionTheNumberFollowsTheAccuracyBothWays) {
  MakeGameModes(GameModes::Precision, Scoring::Accuracy);
  ScoreCounter* counter = MakeScoreCounter();
  // The counter and the mode manager are marked to survive the load, since the checks after it
  // still use the same counter and need the Precision mode.
  world.DontDestroyOnLoad(counter->gameObject());
  world.DontDestroyOnLoad(game::GameModeManager::gameModeManagerInstance()->gameObject());
  world.LoadFirstScene({"Level", "", 0, engine::LoadSceneMode::Single, [](engine::World&, const engine::Scene&) {}});
  Frame();
  EXPECT_EQ(counter->activeCounter.Get(), counter->accuracyCounter.Get());
  counter->accuracyCounter->SetCount(80);
  counter->AddScoreImmediate(500);
  // At one point a frame or faster, 80 points take at most 80 frames, so 200 leave the display
  // settled. The score of 500 must not draw it past the accuracy.
  Frames(200);
  EXPECT_EQ(Shown(counter), 80);
  counter->accuracyCounter->SetCount(40);
  Frame();
  EXPECT_LT(Shown(counter), 80);
  EXPECT_GE(Shown(counter), 40) << "counting down never passes the target";
  // The reset clears the score and the shown number but leaves the accuracy at 40, which is why
  // the display starts to climb again in the next frame.
  counter->ResetScore();
  EXPECT_EQ(Shown(counter), 0);
  EXPECT_EQ(Score(counter), 0);
  Frame();
  EXPECT_GT(Shown(counter), 0) << "it counts up to the accuracy again";
}

TEST_F(ScoreCounterTest, ScoresStopAtTheIntegerLimit) {
  ScoreCounter* counter = MakeScoreCounter();
  Frame();
  // The two awards add up to 4,000,000,000, which a signed 32-bit integer cannot hold. The limit
  // has to apply both to the total that includes the queue and to the score once the queued part
  // is forced in.
  counter->AddScore(2'000'000'000);
  counter->QueueDelayedScore(2'000'000'000, 1.0f);
  EXPECT_EQ(counter->GetTotalScore(), 2147483647);
  // Forcing delivers the queued award without waiting for its one-second delay and must leave the
  // queue empty, or the award could be paid again.
  counter->ForceScoreQueued();
  EXPECT_EQ(Score(counter), 2147483647);
  EXPECT_TRUE(counter->delayedScores.empty());
}

TEST_F(ScoreCounterTest, ACalloutAwardsComboScoreAndCoinsWhenItsMomentComes) {
  MakeGameModes(GameModes::Story, Scoring::Standard);
  ScoreCounter* counter = MakeScoreCounter();
  game::ComboCounter* combo = MakeComboCounter();
  Frame();
  auto callout = [this](game::ScoreOnStart::ScoreWhen when) {
    return Make("Callout", [when](engine::GameObject& g) {
             auto* award = g.AddComponent<game::ScoreOnStart>();
             award->comboMultiplierAddition = 2;
             award->comboHitsAddition = 3;
             award->scoreAddition = 40;
             award->additionComboTime = 0.5f;
             award->scoreWhen = when;
             g.AddComponent<engine::TextMesh>();
           })->GetComponent<game::ScoreOnStart>();
  };
  game::ScoreOnStart* onPickup = callout(game::ScoreOnStart::ScoreWhen::OnPickedup);
  Frame();
  EXPECT_EQ(Score(counter), 0) << "a pickup's award waits for the pickup";
  // The award has to be paid while the message is being delivered, as no frame runs before the
  // checks.
  onPickup->gameObject()->SendMessage(engine::Name("OnPickedUp"));
  EXPECT_EQ(Score(counter), 40);
  EXPECT_EQ(combo->multiplyCounter->Count(), 2) << "the multiplier began at 0 with the combo";
  EXPECT_EQ(combo->ComboCount(), 3);
  // The last 0.5 is the callout's additionComboTime, added on top of the time the combo has
  // without it.
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.0f + 0.6f + 0.5f);

  callout(game::ScoreOnStart::ScoreWhen::Start);
  Frame();
  EXPECT_EQ(Score(counter), 80) << "a start callout scores in its first frame";
  // A Custom callout is paid neither by starting nor by the frame that follows, so the score keeps
  // the 80 from the two earlier awards.
  callout(game::ScoreOnStart::ScoreWhen::Custom);
  Frame();
  EXPECT_EQ(Score(counter), 80);
}

struct RecordCase {
  const char* name;
  game::GameModeSettings::TallyScreenType tally;
  Scoring scoring;
  // The record before the run; kept is the record expected after it.
  std::int32_t stored;
  std::int32_t score;
  std::int32_t accuracy;
  std::int32_t kept;
  std::vector<std::string> boardCalls;  // what the leaderboard provider was asked, in order
};
std::ostream& operator<<(std::ostream& out, const RecordCase& c) { return out << c.name; }

struct SaveAndReportTest : ScoreCounterTest, testing::WithParamInterface<RecordCase> {
  // The services hold a pointer to the boards member, so they are reset here, in the destructor
  // body, while that member still exists.
  ~SaveAndReportTest() override { engine::Services::Reset(); }

  testing_support::RecordingLeaderboards boards;
};

// In the Arcade mode, whose levels and board are its own.
TEST_P(SaveAndReportTest, StoresOnlyAHigherScoreInScoreTallyModesAndReportsIt) {
  const RecordCase& c = GetParam();
  // The level table numbers its records from 0 by position, so the level is build index 0.
  world.LoadFirstScene({"Level00", "", 0, engine::LoadSceneMode::Single, [](engine::World&, const engine::Scene&) {}});
  game::GameModeManager* modes = MakeGameModes(GameModes::Arcade, c.scoring);
  for (auto& settings : modes->modeSettings) settings.tallyScreenType = c.tally;
  auto& arcade = modes->modeSettings[static_cast<std::size_t>(GameModes::Arcade)];
  arcade.levels = game::GameModeSettings::LevelsType::Arcade;
  arcade.modeLeaderboardID = "arcade_board";
  const std::int32_t level = world.activeScene().buildIndex;
  ASSERT_EQ(level, 0);
  engine::GameObject* table = Make("SceneTransferData", [level](engine::GameObject& g) {
    g.AddComponent<game::LevelData>()->sceneIndex = level;
    g.AddComponent<game::PersistantLevelDataManager>();
  });
  auto* levels = table->GetComponent<game::PersistantLevelDataManager>();
  engine::Services::SetLeaderboards(&boards);
  Make("Leaderboards", [](engine::GameObject& g) { g.AddComponent<game::LeaderboardManager>(); });
  ScoreCounter* counter = MakeScoreCounter();
  auto* report = Make("LevelEnd", [](engine::GameObject& g) { g.AddComponent<game::SaveAndReportScore>(); })
                     ->GetComponent<game::SaveAndReportScore>();
  Frame();
  levels->SetHighscore(level, c.stored, GameModes::Arcade);
  counter->AddScore(c.score);
  counter->accuracyCounter->SetCount(c.accuracy);
  // Calls made during setup are dropped, so the comparison covers just those made by the save
  // below.
  boards.calls.clear();
  report->SaveAndReportScoreForNonMedalModes();
  EXPECT_EQ(levels->GetHighscore(level, GameModes::Arcade), c.kept);
  EXPECT_EQ(boards.calls, c.boardCalls);
}

// What is sent is the record after saving, not the run's own score: with 4000 stored and 3500
// scored, the boards get 4000. In the accuracy case the 87 replaces 0 and the score of 3500 plays
// no part. A medal tally neither touches the record nor calls the boards, even though 3500 beats
// 3000.
const RecordCase kRecordCases[] = {
    {"AHigherScoreIsStored",
     game::GameModeSettings::TallyScreenType::Score,
     Scoring::Standard,
     3000,
     3500,
     60,
     3500,
     {"report arcade_board 3500", "report overall_hero_rating 3500", "retrieve arcade_board"}},
    {"ALowerScoreLeavesTheRecordAndIsStillReported",
     game::GameModeSettings::TallyScreenType::Score,
     Scoring::Standard,
     4000,
     3500,
     60,
     4000,
     {"report arcade_board 4000", "report overall_hero_rating 4000", "retrieve arcade_board"}},
    {"AnAccuracyModeRecordsTheAccuracy",
     game::GameModeSettings::TallyScreenType::Score,
     Scoring::Accuracy,
     0,
     3500,
     87,
     87,
     {"report arcade_board 87", "report overall_hero_rating 87", "retrieve arcade_board"}},
    {"MedalModesKeepTheirRecordsElsewhere",
     game::GameModeSettings::TallyScreenType::Medal,
     Scoring::Standard,
     3000,
     3500,
     60,
     3000,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, SaveAndReportTest, testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
