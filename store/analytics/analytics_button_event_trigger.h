#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class UIElementInputData;

// The button form of the analytics trigger: hears the input messages of its button. This game
// sends no analytics event on them: every operation does nothing.
class AnalyticsButtonEventTrigger final : public engine::Behaviour {
 public:
  enum class TriggerWhen : std::int32_t { None = 0, OnInputDown = 1, OnInputUp = 2 };

  void TriggerAnalyticsEvent() {}
  void AutomaticTrigger(TriggerWhen /*when*/) {}
  void OnInputDown(UIElementInputData* /*input*/) {}
  void OnInputUp(UIElementInputData* /*input*/) {}
};

void RegisterAnalyticsButtonEventTriggerClass();

}  // namespace game
