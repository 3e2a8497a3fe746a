#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

// Which phase of play the user is in, with a readable text of it, for the whole run. Not saved.
class AnalyticsGamePhase final : public engine::Behaviour {
 public:
  enum class GamePhase : std::int32_t { Main_Menu_Screens = 0, On_Mission = 1, End_Mission_Screens = 2, Pause_Screens = 3 };

  // The phase's name with every underscore a space; before any phase is set, "main screens".
  static void SetNewPhaseStatic(GamePhase phase);
  void SetNewPhase(GamePhase phase) { SetNewPhaseStatic(phase); }
  [[nodiscard]] static GamePhase GetCurrentPhase();
  [[nodiscard]] static const std::string& GetGamePhaseAnalyticsString();
};

void RegisterAnalyticsGamePhaseClass();

}  // namespace game
