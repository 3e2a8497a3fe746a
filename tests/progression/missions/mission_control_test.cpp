#include "progression/missions/mission_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "store/analytics/analytics_game_phase.h"
#include "tests/levels/level_table_fixture.h"

namespace {

using game::MissionControl;

// Records the retain commands that reach the level table's object.
class RetainRecorder final : public engine::Behaviour {
 public:
  static inline std::vector<std::string> heard;
  void RetainData() { heard.emplace_back("RetainData"); }
  void RetainPowerupsOnlyData() { heard.emplace_back("RetainPowerupsOnlyData"); }
  void DoNotRetainData() { heard.emplace_back("DoNotRetainData"); }
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<RetainRecorder, engine::Behaviour>("RetainRecorder")
        .Method("RetainData", &RetainRecorder::RetainData)
        .Method("RetainPowerupsOnlyData", &RetainRecorder::RetainPowerupsOnlyData)
        .Method("DoNotRetainData", &RetainRecorder::DoNotRetainData);
  }
};

struct LaunchCase {
  const char* name;
  int level;
  bool retainData;
  const char* nextLevel;
  int result;
  std::vector<std::string> heard;
  bool toBaseCamp;
};

std::ostream& operator<<(std::ostream& out, const LaunchCase& c) { return out << c.name; }

const std::vector<LaunchCase> kLaunchCases = {
    {"TheNextSceneKeepingEverything", 5, true, "", 6, {"RetainData"}, false},
    {"TheNextSceneKeepingThePowerUpsOnly", 5, false, "", 6, {"RetainPowerupsOnlyData"}, false},
    {"TheLastLevelOfAChapterLeadsToTheNextChaptersBriefing", 17, true, "", 18, {"RetainData"}, false},
    {"TheLastLevelOfTheGameReturnsToTheBaseCamp", 49, true, "", -1, {"DoNotRetainData"}, true},
    {"ANamedSceneKeepsNothingAndAnswersNoIndex", 5, true, "Bonus", -1, {}, false},
};

struct MissionControlTest : level_testing::LevelTableWorld, testing::WithParamInterface<LaunchCase> {
  MissionControlTest() {
    RetainRecorder::Register();
    RetainRecorder::heard.clear();
  }

  // The scene `level` with the level table and a mission control.
  MissionControl* Enter(int level) {
    world.RequestSceneLoad({"Level", "", level, engine::LoadSceneMode::Single, [](engine::World&, const engine::Scene&) {}});
    world.Step(0.1f);
    MakeTable();
    holder->AddComponent<RetainRecorder>();
    world.BeginBuild();
    auto* mission = world.CreateGameObject("MissionControl")->AddComponent<MissionControl>();
    mission->baseCamp = "BaseCamp";
    world.EndBuild();
    return mission;
  }
};

TEST_P(MissionControlTest, TheNextLevelIsTheNextSceneTheNamedOneOrTheBaseCamp) {
  const LaunchCase& c = GetParam();
  MissionControl* mission = Enter(c.level);
  mission->nextLevel = c.nextLevel;
  EXPECT_EQ(mission->persistantDataObject.Get(), holder);
  EXPECT_EQ(mission->LaunchNextLevel(c.retainData, 0.5f), c.result);
  EXPECT_EQ(RetainRecorder::heard, c.heard);
  EXPECT_EQ(game::AnalyticsGamePhase::GetCurrentPhase() == game::AnalyticsGamePhase::GamePhase::Main_Menu_Screens &&
                game::AnalyticsGamePhase::GetGamePhaseAnalyticsString() == "Main Menu Screens",
            c.toBaseCamp);
}

INSTANTIATE_TEST_SUITE_P(Launches, MissionControlTest, testing::ValuesIn(kLaunchCases),
                         [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

struct MissionControlBagTest : level_testing::LevelTableWorld {};

TEST_F(MissionControlBagTest, AnArcadePassPlaysEveryArcadeLevelOnceBeforeAnyRepeats) {
  engine::Random::InitState(11);
  RetainRecorder::Register();
  RetainRecorder::heard.clear();
  MakeTable();
  holder->AddComponent<RetainRecorder>();
  world.BeginBuild();
  auto* mission = world.CreateGameObject("MissionControl")->AddComponent<MissionControl>();
  world.EndBuild();
  world.Step(0.1f);
  const std::vector<int> arcade = table->GetArcadeLevels();
  ASSERT_EQ(mission->randomArcadeLevelsList, arcade) << "the bag starts full in the first frame";
  std::set<int> played;
  for (std::size_t i = 0; i < arcade.size(); ++i) played.insert(mission->LaunchRandomArcadeLevel(false, 1.0f));
  EXPECT_EQ(played, std::set<int>(arcade.begin(), arcade.end()));
  EXPECT_EQ(mission->randomArcadeLevelsList, arcade) << "refilled in table order when empty";
  EXPECT_EQ(RetainRecorder::heard, std::vector<std::string>(arcade.size(), "RetainPowerupsOnlyData"));
  const std::vector<int> timebomb = table->GetTimebombLevels();
  const int drawn = mission->LaunchRandomTimebombLevel(1.0f);
  EXPECT_NE(std::find(timebomb.begin(), timebomb.end(), drawn), timebomb.end());
  EXPECT_EQ(mission->randomTimebombLevelsList, timebomb) << "timebomb levels may repeat";
  EXPECT_EQ(mission->randomArcadeLevelsList, arcade);
}

TEST(MissionControlAloneTest, WithoutALevelTableNothingIsRetained) {
  game::RegisterGameTypes();
  engine::World world;
  engine::LogCapture log;
  world.BeginBuild();
  auto* mission = world.CreateGameObject("MissionControl")->AddComponent<MissionControl>();
  world.EndBuild();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "persistantDataObject is null, data will not be retained between levels."));
  EXPECT_EQ(MissionControl::GetInstance(), mission);
  EXPECT_EQ(mission->ShowInfoMessage(5), 0.0f);
  EXPECT_EQ(mission->LaunchRandomArcadeLevel(true), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "MissionControl.LaunchRandomArcadeLevel(): no levels indicies in randomArcadeLevelsList"));
}

}  // namespace
