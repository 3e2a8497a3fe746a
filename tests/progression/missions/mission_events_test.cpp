#include "progression/missions/mission_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/game_types.h"

namespace {

using game::MissionEvents;

struct RaiseCase {
  const char* name;
  void (*raise)();
  std::vector<std::string> heard;
};

std::ostream& operator<<(std::ostream& out, const RaiseCase& c) { return out << c.name; }

const std::vector<RaiseCase> kRaiseCases = {
    {"Start", &MissionEvents::OnMissionStart, {"start"}},
    {"Complete", &MissionEvents::OnMissionComplete, {"complete", "end"}},
    {"End", &MissionEvents::OnMissionEnd, {"end"}},
    {"Abort", &MissionEvents::OnMissionAbort, {"abort", "end"}},
    {"Restart", &MissionEvents::OnMissionRestart, {"restart", "end"}},
    {"Continue", &MissionEvents::OnMissionContinue, {"continue"}},
    {"Failed", &MissionEvents::OnMissionFailed, {"fail", "end"}},
};

struct MissionEventsTest : testing::TestWithParam<RaiseCase> {
  MissionEventsTest() { game::RegisterGameTypes(); }
  engine::World world;
};

// Every outcome is followed by the end event; start and continue are not outcomes.
TEST_P(MissionEventsTest, EachRaiserRaisesItsEventAndOutcomesEndTheMission) {
  std::vector<std::string> heard;
  const std::pair<engine::StaticEvent<>*, const char*> events[] = {
      {&MissionEvents::onMissionStart(), "start"},       {&MissionEvents::onMissionEnd(), "end"},
      {&MissionEvents::onMissionComplete(), "complete"}, {&MissionEvents::onMissionAbort(), "abort"},
      {&MissionEvents::onMissionRestart(), "restart"},   {&MissionEvents::onMissionContinue(), "continue"},
      {&MissionEvents::onMissionFail(), "fail"},
  };
  for (const auto& [event, label] : events) event->Add([&heard, label = label] { heard.emplace_back(label); });
  GetParam().raise();
  EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Raisers, MissionEventsTest, testing::ValuesIn(kRaiseCases),
                         [](const testing::TestParamInfo<RaiseCase>& info) { return std::string(info.param.name); });

TEST(MissionEventsAloneTest, AnOutcomeWithoutListenersOfItsOwnStillEndsTheMission) {
  game::RegisterGameTypes();
  engine::World world;
  int ends = 0;
  MissionEvents::onMissionEnd().Add([&ends] { ++ends; });
  MissionEvents::OnMissionComplete();
  EXPECT_EQ(ends, 1);
}

}  // namespace
