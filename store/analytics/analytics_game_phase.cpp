/*
 * Holds the current phase and its display text in two file-level variables. SetNewPhaseStatic is
 * where play changes them, always together, so the two getters agree; the component's SetNewPhase
 * leads to the same call.
 */
#include "store/analytics/analytics_game_phase.h"

#include <algorithm>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

using GamePhase = AnalyticsGamePhase::GamePhase;

// This starting text isn't derived from the phase name: setting Main_Menu_Screens later gives
// "Main Menu Screens" instead.
constexpr std::string_view kStartText = "main screens";

GamePhase g_currentPhase = GamePhase::Main_Menu_Screens;
std::string g_currentPhaseString{kStartText};
engine::ResetOnWorld reset([] {
  g_currentPhase = GamePhase::Main_Menu_Screens;
  g_currentPhaseString = kStartText;
});

constexpr std::string_view PhaseName(GamePhase phase) {
  switch (phase) {
    case GamePhase::Main_Menu_Screens: return "Main_Menu_Screens";
    case GamePhase::On_Mission: return "On_Mission";
    case GamePhase::End_Mission_Screens: return "End_Mission_Screens";
    case GamePhase::Pause_Screens: return "Pause_Screens";
  }
  // Reached for a number outside the enum, which then has an empty text.
  return "";
}

}  // namespace

void AnalyticsGamePhase::SetNewPhaseStatic(GamePhase phase) {
  g_currentPhase = phase;
  g_currentPhaseString = PhaseName(phase);
  // End_Mission_Screens becomes "End Mission Screens".
  std::replace(g_currentPhaseString.begin(), g_currentPhaseString.end(), '_', ' ');
}

GamePhase AnalyticsGamePhase::GetCurrentPhase() { return g_currentPhase; }
// The reference is to the shared string, whose text changes with the next phase; copy it to keep
// the old one.
const std::string& AnalyticsGamePhase::GetGamePhaseAnalyticsString() { return g_currentPhaseString; }

void RegisterAnalyticsGamePhaseClass() {
  engine::ClassDB::Enum<GamePhase>("AnalyticsGamePhase.GamePhase",
                                   {{"Main_Menu_Screens", GamePhase::Main_Menu_Screens},
                                    {"On_Mission", GamePhase::On_Mission},
                                    {"End_Mission_Screens", GamePhase::End_Mission_Screens},
                                    {"Pause_Screens", GamePhase::Pause_Screens}});
  engine::ClassDB::Class<AnalyticsGamePhase, engine::Behaviour>("AnalyticsGamePhase")
      .Method("SetNewPhase", &AnalyticsGamePhase::SetNewPhase);
}

}  // namespace game
