/*
 * Registers the menu and store form of the analytics trigger: first its enum with the names of the
 * moments it can be set to, then the component with the operations that messages and scene
 * bindings call by name. The operations have empty bodies, so a bound call finds its target and
 * has no effect.
 */
#include "store/analytics/analytics_event_trigger.h"

#include "engine/core/class_db.h"
#include "store/catalogue/store_item.h"
#include "ui/elements/ui_element_input_data.h"

namespace game {

void RegisterAnalyticsEventTriggerClass() {
  using A = AnalyticsEventTrigger;
  using W = A::TriggerWhen;
  // These names have to agree with the enumerators in the header; a value added there needs an
  // entry here to be known by name.
  engine::ClassDB::Enum<W>("AnalyticsEventTrigger.TriggerWhen",
                           {{"None", W::None},
                            {"OnStart", W::OnStart},
                            {"OnEnable", W::OnEnable},
                            {"OnMenuTransitionOn", W::OnMenuTransitionOn},
                            {"OnMenuTransitionOff", W::OnMenuTransitionOff},
                            {"OnInputDown", W::OnInputDown},
                            {"OnInputUp", W::OnInputUp},
                            {"OnStoreItemPurchased", W::OnStoreItemPurchased},
                            {"OnStoreItemSelected", W::OnStoreItemSelected},
                            {"OnStoreItemGifted", W::OnStoreItemGifted}});
  // Start is left out of the table: it is an override of the base class, not an operation to bind.
  engine::ClassDB::Class<A, engine::Behaviour>("AnalyticsEventTrigger")
      .Method("TriggerAnalyticsEvent", &A::TriggerAnalyticsEvent)
      .Method("TriggerAnalyticsPageView", &A::TriggerAnalyticsPageView)
      .Method("AutomaticTrigger", &A::AutomaticTrigger)
      .Method("OnTransitionOn", &A::OnTransitionOn)
      .Method("OnTransitionOff", &A::OnTransitionOff)
      .Method("OnInputDown", &A::OnInputDown)
      .Method("OnInputUp", &A::OnInputUp)
      .Method("OnStoreItemPurchased", &A::OnStoreItemPurchased)
      .Method("OnStoreItemGifted", &A::OnStoreItemGifted)
      .Method("OnStoreItemSelected", &A::OnStoreItemSelected);
}

}  // namespace game
