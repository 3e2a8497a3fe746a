/*
 * Plays a level up to its pick-up chopper and checks what reaching it sets off. The fixture builds
 * the level and its services, runs the chopper's first frame and then hands the hero's collider
 * straight to the trigger. That puts the hero on board, sends the achievement reports and
 * schedules EndLevel behind the take-off clip; tests of what follows call EndLevel themselves
 * instead of waiting. From there the mode, the level and the tally settings choose between a tally
 * menu and the next level. A chopper without clip or services has to get through with warnings.
 */
#include "levels/level_end/chopper_reached.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/services/providers.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/persistence/save_game_manager.h"
#include "hero/movement/player_movement.h"
#include "hero/player/player_armour_controller.h"
#include "hero/weapons/player_shooting.h"
#include "levels/awards/chicken_awards.h"
#include "levels/timers/timer.h"
#include "store/analytics/analytics_game_phase.h"
#include "tests/levels/chopper_fixture.h"

namespace {

TEST(ChopperReachedTest, TheLevelEndedFlagClearsInTheChoppersFirstFrame) {
  game::RegisterGameTypes();
  engine::World world;
  EXPECT_FALSE(game::ChopperReached::levelEnded());
  // The flag belongs to the class and not to a chopper, so it can be set before one exists.
  game::ChopperReached::SetLevelEnded(true);
  world.CreateGameObject("Chopper")->AddComponent<game::ChopperReached>();
  EXPECT_TRUE(game::ChopperReached::levelEnded()) << "an earlier level's end holds until the chopper's first frame";
  world.Step(0.1f);
  EXPECT_FALSE(game::ChopperReached::levelEnded());
}

}  // namespace

namespace {

using engine::GameObject;
using game::ChopperReached;
using game::GameModes;
using Event = game::GameModeSettings::TallyScreenEvent;
using Type = game::GameModeSettings::TallyScreenType;

// Keeps the analytics events of the run.
struct AnalyticsRecorder final : engine::AnalyticsProvider {
  std::vector<engine::AnalyticsEvent> events;
  void Initialise() override {}
  void RecordEvent(std::string_view name, const engine::AnalyticsParams& params) override {
    // The name arrives as a view, so it is copied into a string that stays valid after the call.
    // The other provider calls leave events alone, which lets a test compare the whole list.
    events.push_back({std::string(name), params});
  }
  void SetGamePhase(std::string_view) override {}
  void SetUserTrackingLimited(bool) override {}
  void SetPerformanceReporting(bool) override {}
};

struct PickUpTest : level_testing::ChopperWorld {
  // Services holds a pointer to the analytics member, which dies with the fixture, so the pointer
  // is withdrawn first.
  ~PickUpTest() override { engine::Services::SetAnalytics(nullptr); }

  // The level with its pick-up chopper, its first frame run; the level-end saves counted.
  ChopperReached* MakePickUpLevel(int level, GameModes mode, bool showTallyScreen) {
    MakeLevel(level, mode);
    Make("SaveGameManager", [](engine::GameObject& o) { o.AddComponent<game::SaveGameManager>(); });
    game::SaveGameManager::onLevelEndedEvent().Add(
        [this](const std::string&, const std::string&, bool) { ++levelEndSaves; });
    engine::Services::SetAnalytics(&analytics);
    timer = Make("Timer", [](engine::GameObject& o) { o.AddComponent<game::Timer>(); }, nullptr, "Timer")
                ->GetComponent<game::Timer>();
    ChopperReached* chopper = MakePickUpChopper(showTallyScreen);
    // The chopper's first frame clears the level-ended flag and takes the starting score, so it
    // has to run before Reach(); otherwise it would clear the flag that the pick-up had just set.
    Frame();
    return chopper;
  }

  // The hero's main collider enters the trigger.
  void Reach() {
    // Calling the handler directly keeps physics out of the test: nothing has to overlap, and the
    // pick-up happens inside this call.
    pickUpTrigger->GetComponent<game::ChopperTrigger>()->OnTriggerEnter(
        world.FindWithTag("HeroMainCollider")->GetComponent<engine::Collider>());
  }

  AnalyticsRecorder analytics;
  int levelEndSaves = 0;
  game::Timer* timer = nullptr;
};

TEST_F(PickUpTest, ReachingTheChopperPutsTheHeroOnBoardAndEndsTheLevelAfterTheTakeOff) {
  ChopperReached* chopper = MakePickUpLevel(5, GameModes::Story, true);
  EXPECT_FALSE(ChopperReached::levelEnded());
  int* completions = Count(game::MissionEvents::onMissionComplete());
  int* ends = Count(game::MissionEvents::onMissionEnd());
  int* endMissions = Count(ChopperReached::onEndMission());
  // The menu and the slow motion give the pick-up something to undo; without them, the empty menu
  // and the zero request count below would prove little.
  menuManager->TransitionToMenu("HUD", game::TransitionType::Forward, game::StackOptions::Push);
  slowTime->SetTargetTimeScale(0.2f, 0.0f);
  EXPECT_FALSE(timer->stopped);
  Reach();
  EXPECT_TRUE(ChopperReached::levelEnded());
  EXPECT_TRUE(timer->stopped) << "the level's clock stops at the chopper";
  EXPECT_FALSE(pickUpTrigger->activeSelf()) << "the trigger fires once";
  EXPECT_EQ(hero->GetComponent<game::PlayerMovement>()->State(), game::MovementState::Static);
  EXPECT_FALSE(hero->GetComponent<game::PlayerShooting>()->enabled()) << "no shooting on board";
  GameObject* model = world.FindWithTag("HeroModel");
  EXPECT_EQ(model->transform()->parent()->gameObject()->name(), "HeroAttatchPoint");
  EXPECT_EQ(cameraContainer->transform()->parent()->gameObject()->name(), "CameraAttachNode");
  EXPECT_EQ(CurrentMenu(), "") << "no menu while the chopper takes off";
  EXPECT_EQ(*completions, 1);
  EXPECT_EQ(*ends, 1);
  EXPECT_TRUE(chopper->GetComponent<engine::Animation>()->IsPlaying("TakeOff"));
  EXPECT_EQ(slowTime->referenceCount, 0) << "every slow-motion request is dropped";
  // Both blends run in game time, which starts slow.
  Frames(40);
  EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(0.0f)) << "blended onto the attach point";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "back to normal speed over 0.2 s of game time";
  Frames(75);
  // After 115 frames in all, EndLevel is still pending, so the end-mission counter must be 0. The
  // direct call below then ends the level without waiting for the rest of the clip.
  EXPECT_TRUE(chopper->IsInvoking(engine::Name("EndLevel"))) << "the level ends with the take-off clip";
  EXPECT_EQ(*endMissions, 0);
  chopper->EndLevel();
  EXPECT_EQ(*endMissions, 1);
}

// tallyEvent and tallyType go into the mode's settings and showTallyScreen into the chopper; an
// empty tallyMenu means that the next level is loaded.
struct EndCase {
  const char* name;
  GameModes mode;
  Event tallyEvent;
  Type tallyType;
  bool showTallyScreen;
  int level;
  // What follows.
  const char* tallyMenu;
  // Tells whether the level just played, not the next one, ends up unlocked.
  bool unlocked;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

// Outside Survival, the tally needs both showTallyScreen and the LevelEnd event. Survival shows it
// after a chapter's last level, 17 but not 16, although both settings say no. Medal opens
// ScoreTally and Score opens TimebombTally. When no tally comes up, the level is unlocked, except
// in Arcade.
const EndCase kEndCases[] = {
    {"AStoryLevelOpensTheMedalTally", GameModes::Story, Event::LevelEnd, Type::Medal, true, 5, "ScoreTally", false},
    {"WithoutTheTallyTheLevelIsUnlockedAndTheNextFollows", GameModes::Story, Event::LevelEnd, Type::Medal, false, 5, "",
     true},
    {"ATallyShownOnDeathIsNotShownAtTheEnd", GameModes::Story, Event::OnDeath, Type::Medal, true, 5, "", true},
    {"ABriefingGoesOnToItsFirstLevel", GameModes::Story, Event::LevelEnd, Type::Medal, false, 2, "", true},
    {"SurvivalShowsTheTallyAfterTheLastLevelOfAChapter", GameModes::Survival, Event::OnDeath, Type::Score, false, 17,
     "TimebombTally", false},
    {"SurvivalGoesOnWithinAChapter", GameModes::Survival, Event::OnDeath, Type::Score, false, 16, "", true},
    {"AnArcadeLevelIsNotUnlocked", GameModes::Arcade, Event::LevelEnd, Type::Score, false, 5, "", false},
    {"ATimebombTally", GameModes::Timebomb, Event::LevelEnd, Type::Score, true, 50, "TimebombTally", false},
};

struct LevelEndTest : PickUpTest, testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndTest, TheModeAndTheTallySettingsDecideWhatFollows) {
  const EndCase& c = GetParam();
  ChopperReached* chopper = MakePickUpLevel(c.level, c.mode, c.showTallyScreen);
  // The mode's value is the index of its entry. The entry is changed after the level is built but
  // before the pick-up, so EndLevel works with these values.
  auto& settings = (*modeSettings)[static_cast<std::size_t>(c.mode)];
  settings.tallyScreenEvent = c.tallyEvent;
  settings.tallyScreenType = c.tallyType;
  // Only the difference is checked, so the test does not depend on the count that the setup
  // leaves.
  const int accomplished = game::GameModeManager::GetLevelCount();
  Reach();
  chopper->EndLevel();
  EXPECT_EQ(game::GameModeManager::GetLevelCount(), accomplished + 1);
  const bool tally = *c.tallyMenu != '\0';
  EXPECT_EQ(CurrentMenu(), tally ? c.tallyMenu : "Loading") << "the tally, or the loading menu of the next level";
  EXPECT_EQ(game::AnalyticsGamePhase::GetCurrentPhase(),
            tally ? game::AnalyticsGamePhase::GamePhase::End_Mission_Screens
                  : game::AnalyticsGamePhase::GamePhase::Main_Menu_Screens);
  EXPECT_EQ(table->GetLevelSaveData(c.level)->unlocked, c.unlocked);
  // The total is read after EndLevel, so it includes whatever that call changed. A level that is
  // not unlocked must record no event at all.
  const std::vector<engine::AnalyticsEvent> levelComplete = {
      {"levelComplete", {{"totalCompleted", std::to_string(table->GetLevelsCompletedCount())}}}};
  EXPECT_EQ(analytics.events, c.unlocked ? levelComplete : std::vector<engine::AnalyticsEvent>{});
  // The save depends on the tally alone: the Arcade case is not unlocked, yet it still saves once.
  EXPECT_EQ(levelEndSaves, tally ? 0 : 1) << "the level-end save runs on the way to the next level";
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelEndTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

struct ReportCase {
  const char* name;
  GameModes mode;
  int level;
  bool jumped;
  float hurt;
  bool chickens;
  std::vector<std::string> reports;
};

std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.name; }

// unhurt=1 needs a hurt count of 0, and no_chicken_kills=1 needs a chicken component in the scene.
// Level 2, a briefing, gives no ace. Levels 17, 33 and 49 each add a survive report, also outside
// Story, while bed_time at 49 comes in Story but not in Arcade. brakka_1 is the score gained,
// which is 0 here because nothing is scored after the first frame.
const ReportCase kReportCases[] = {
    {"AJumpIntoTheChopperUnhurt", GameModes::Story, 5, true, 0.0f, false,
     {"chopper_jump=1", "brakka_1=0", "ace=1", "unhurt=1", "get_to_the_chopper=1"}},
    {"AHurtHeroAtTheEndOfABriefing", GameModes::Story, 2, false, 1.0f, false, {"brakka_1=0", "get_to_the_chopper=1"}},
    {"ALevelWhoseChickensAllLived", GameModes::Story, 5, false, 1.0f, true,
     {"brakka_1=0", "ace=1", "no_chicken_kills=1", "get_to_the_chopper=1"}},
    {"TheLastLevelOfTheTropics", GameModes::Story, 17, false, 1.0f, false,
     {"brakka_1=0", "ace=1", "get_to_the_chopper=1", "survive_tropics=1"}},
    {"TheLastLevelOfTheMetropolisInSurvival", GameModes::Survival, 33, false, 1.0f, false,
     {"brakka_1=0", "ace=1", "get_to_the_chopper=1", "survive_metropolis=1"}},
    {"TheLastLevelOfTheGame", GameModes::Story, 49, false, 1.0f, false,
     {"brakka_1=0", "ace=1", "get_to_the_chopper=1", "bed_time=1", "survive_desert=1"}},
    {"TheLastLevelOfTheGameInArcadeIsNoBedTime", GameModes::Arcade, 49, false, 1.0f, false,
     {"brakka_1=0", "ace=1", "get_to_the_chopper=1", "survive_desert=1"}},
};

struct ChopperReportTest : PickUpTest, testing::WithParamInterface<ReportCase> {};

TEST_P(ChopperReportTest, TheChopperReportsTheLevelsEnd) {
  const ReportCase& c = GetParam();
  MakePickUpLevel(c.level, c.mode, true);
  if (c.chickens) Make("Chicken", [](engine::GameObject& o) { o.AddComponent<game::ChickenAwards>(); });
  hero->GetComponent<game::PlayerMovement>()->jumped = c.jumped;
  hero->GetComponent<game::PlayerArmourController>()->levelHurtCount = c.hurt;
  // Reports made during the setup are dropped, so the list holds only what Reach() causes.
  achievements->achievementReports.clear();
  Reach();
  EXPECT_EQ(ChopperReports(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(Reports, ChopperReportTest, testing::ValuesIn(kReportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(PickUpTest, TheScoreReportCountsWhatWasScoredSinceTheChoppersFirstFrame) {
  // MakePickUpLevel would run the chopper's first frame at once, so the level is put together here
  // to have 1200 on the counter before that frame. The report is the gain, 1750 - 1200 = 550, and
  // it comes first because the hero did not jump.
  MakeLevel(5);
  score->scoreCounter->SetCount(1200);
  ChopperReached* chopper = MakePickUpChopper(true);
  Frame();
  EXPECT_EQ(chopper->missionStartScore, 1200);
  score->scoreCounter->SetCount(1750);
  achievements->achievementReports.clear();
  Reach();
  EXPECT_EQ(ChopperReports()[0], "brakka_1=550");
}

}  // namespace

namespace {

// A pick-up without its take-off clip or its scene's services ends the level at the next frame
// and says what it could not do, instead of failing.
TEST(ChopperReachedAloneTest, WithoutItsClipAndServicesTheLevelStillEnds) {
  game::RegisterGameTypes();
  engine::World world;
  engine::LogCapture log;
  world.BeginBuild();
  auto* chopper = world.CreateGameObject("Chopper")->AddComponent<ChopperReached>();
  // With the tally off, EndLevel goes on to launch the next level, which is where the absent
  // transition is reported.
  chopper->showTallyScreen = false;
  world.EndBuild();
  world.Step(0.1f);
  chopper->OnChopperTriggerEnter();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ChopperReached.OnChopperTriggerEnter(): no take-off clip, the level ends at the next frame"));
  // The first frame runs the pending EndLevel; checking after a second one also shows that it is
  // not scheduled again.
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_FALSE(chopper->IsInvoking(engine::Name("EndLevel")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ChopperReached.EndLevel(): no end-screen transition, the next level is not launched"));
}

}  // namespace
