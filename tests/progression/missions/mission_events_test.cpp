/*
 * Checks which mission events each raiser fires and in what order. A table pairs a raiser with the
 * labels it should produce, and one parameterised test runs a row by listening to all seven
 * events, calling the raiser and comparing the log. Two stand-alone tests cover an outcome whose
 * only listener is on the end event, and listeners removed in the middle of a raise.
 */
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
  // The world member is already constructed when this body runs, so registration follows it here;
  // the stand-alone tests register first.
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
  // With a listener on all seven events, an unexpected extra one shows up in the log too. The init
  // capture copies the label because C++17 does not let a lambda capture a structured binding
  // directly.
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

namespace {

// A listener that leaves during a raise takes a later listener with it; the raise goes on with
// the rest, and the mission still ends.
TEST(MissionEventsAloneTest, AListenerLeavingDuringARaiseIsSkippedAndTheRestStillHear) {
  game::RegisterGameTypes();
  engine::World world;
  std::vector<std::string> heard;
  engine::StaticEvent<>& complete = MissionEvents::onMissionComplete();
  engine::StaticEvent<>::Token second{};
  // Both tokens are captured by reference and read only during the raise, after Add has filled
  // them in. Captured by value, they would still be value-initialised.
  engine::StaticEvent<>::Token first{};
  first = complete.Add([&] {
    heard.emplace_back("first");
    complete.Remove(first);
    complete.Remove(second);
  });
  second = complete.Add([&] { heard.emplace_back("second"); });
  complete.Add([&] { heard.emplace_back("third"); });
  MissionEvents::onMissionEnd().Add([&] { heard.emplace_back("end"); });
  MissionEvents::OnMissionComplete();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "end"}));
  // The second raise shows that the removals last.
  heard.clear();
  MissionEvents::OnMissionComplete();
  EXPECT_EQ(heard, (std::vector<std::string>{"third", "end"}));
}

}  // namespace
