/*
 * Checks the current game phase and the enum names known to ClassDB. The phase and its text live
 * in static state of AnalyticsGamePhase, so the first test must read the starting values before it
 * sets a phase. Both tests call RegisterGameTypes() first; the second then looks up enums and
 * classes by their registered names.
 */
#include "store/analytics/analytics_game_phase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "framework/game_types.h"

namespace {

using game::AnalyticsGamePhase;
using Phase = AnalyticsGamePhase::GamePhase;

TEST(AnalyticsGamePhaseTest, ThePhaseTextIsItsNameWithSpacesAndStartsAsMainScreens) {
  game::RegisterGameTypes();
  engine::World world;
  // The starting text "main screens" is not made from the enum name: the same phase, once set
  // through SetNewPhaseStatic, reads "Main Menu Screens".
  EXPECT_EQ(AnalyticsGamePhase::GetCurrentPhase(), Phase::Main_Menu_Screens);
  EXPECT_EQ(AnalyticsGamePhase::GetGamePhaseAnalyticsString(), "main screens");
  // On_Mission stands twice to show that setting the current phase again keeps its text.
  // Main_Menu_Screens comes last, to be set from another phase.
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

namespace {

// Scene files name the trigger choices by these names and numbers.
TEST(AnalyticsTriggerTest, TheTriggerChoicesAreRegisteredByNameAndNumber) {
  game::RegisterGameTypes();
  const std::pair<const char*, std::vector<std::string>> enums[] = {
      {"AnalyticsEventTrigger.TriggerWhen",
       {"None", "OnStart", "OnEnable", "OnMenuTransitionOn", "OnMenuTransitionOff", "OnInputDown", "OnInputUp",
        "OnStoreItemPurchased", "OnStoreItemSelected", "OnStoreItemGifted"}},
      {"AnalyticsButtonEventTrigger.TriggerWhen", {"None", "OnInputDown", "OnInputUp"}},
      {"AnalyticsGamePhase.GamePhase", {"Main_Menu_Screens", "On_Mission", "End_Mission_Screens", "Pause_Screens"}},
  };
  for (const auto& [name, values] : enums) {
    const engine::EnumInfo* info = engine::ClassDB::FindEnum(name);
    ASSERT_NE(info, nullptr) << name;
    // The sizes must match before the loop, which indexes by the expected list alone; an extra
    // registered entry would otherwise go unnoticed.
    ASSERT_EQ(info->entries().size(), values.size()) << name;
    // The position is the number, counted from 0 without gaps: "OnInputDown" is 5 in the first
    // enum but 1 in the second.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(info->NameOf(static_cast<std::int32_t>(i)), values[i]);
  }
  for (const char* cls : {"AnalyticsEventTrigger", "AnalyticsButtonEventTrigger", "AnalyticsConstants"})
    EXPECT_NE(engine::ClassDB::Find(cls), nullptr) << cls;
}

}  // namespace
