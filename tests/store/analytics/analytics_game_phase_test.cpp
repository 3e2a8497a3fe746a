#include "store/analytics/analytics_game_phase.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/game_types.h"

namespace {

using game::AnalyticsGamePhase;
using Phase = AnalyticsGamePhase::GamePhase;

TEST(AnalyticsGamePhaseTest, ThePhaseTextIsItsNameWithSpacesAndStartsAsMainScreens) {
  game::RegisterGameTypes();
  engine::World world;
  EXPECT_EQ(AnalyticsGamePhase::GetCurrentPhase(), Phase::Main_Menu_Screens);
  EXPECT_EQ(AnalyticsGamePhase::GetGamePhaseAnalyticsString(), "main screens");
  const std::pair<Phase, const char*> cases[] = {{Phase::On_Mission, "On Mission"},
                                                  {Phase::On_Mission, "On Mission"},
                                                  {Phase::End_Mission_Screens, "End Mission Screens"},
                                                  {Phase::Pause_Screens, "Pause Screens"},
                                                  {Phase::Main_Menu_Screens, "Main Menu Screens"}};
  for (const auto& [phase, text] : cases) {
    AnalyticsGamePhase::SetNewPhaseStatic(phase);
    EXPECT_EQ(AnalyticsGamePhase::GetCurrentPhase(), phase);
    EXPECT_EQ(AnalyticsGamePhase::GetGamePhaseAnalyticsString(), text);
  }
}

}  // namespace
