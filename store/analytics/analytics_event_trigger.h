#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "ui/menus/menu_transition_types.h"

namespace game {

class StoreItem;
class UIElementInputData;

// Sits on menu and button objects and hears the menu, input and store messages on which an
// analytics event would be sent. This game sends none of them: every operation does nothing.
class AnalyticsEventTrigger final : public engine::Behaviour {
 public:
  enum class TriggerWhen : std::int32_t {
    None = 0,
    OnStart = 1,
    OnEnable = 2,
    OnMenuTransitionOn = 3,
    OnMenuTransitionOff = 4,
    OnInputDown = 5,
    OnInputUp = 6,
    OnStoreItemPurchased = 7,
    OnStoreItemSelected = 8,
    OnStoreItemGifted = 9,
  };

  void TriggerAnalyticsEvent() {}
  void TriggerAnalyticsPageView() {}
  void AutomaticTrigger(TriggerWhen /*when*/) {}
  void Start() override {}
  void OnTransitionOn(TransitionType /*type*/) {}
  void OnTransitionOff(TransitionType /*type*/) {}
  void OnInputDown(UIElementInputData* /*input*/) {}
  void OnInputUp(UIElementInputData* /*input*/) {}
  void OnStoreItemPurchased(StoreItem* /*item*/) {}
  void OnStoreItemGifted(StoreItem* /*item*/) {}
  void OnStoreItemSelected(StoreItem* /*item*/) {}
};

void RegisterAnalyticsEventTriggerClass();

}  // namespace game
