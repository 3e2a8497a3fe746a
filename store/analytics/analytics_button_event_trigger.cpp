/*
 * Registers the button trigger and its enum, so that scenes can name them and bind to its empty
 * operations.
 */
#include "store/analytics/analytics_button_event_trigger.h"

#include "engine/core/class_db.h"
#include "ui/elements/ui_element_input_data.h"

namespace game {

void RegisterAnalyticsButtonEventTriggerClass() {
  using A = AnalyticsButtonEventTrigger;
  using W = A::TriggerWhen;
  // The enum's name carries its class, which keeps it apart from the TriggerWhen of
  // AnalyticsEventTrigger.
  engine::ClassDB::Enum<W>("AnalyticsButtonEventTrigger.TriggerWhen",
                           {{"None", W::None}, {"OnInputDown", W::OnInputDown}, {"OnInputUp", W::OnInputUp}});
  engine::ClassDB::Class<A, engine::Behaviour>("AnalyticsButtonEventTrigger")
      .Method("TriggerAnalyticsEvent", &A::TriggerAnalyticsEvent)
      .Method("AutomaticTrigger", &A::AutomaticTrigger)
      .Method("OnInputDown", &A::OnInputDown)
      .Method("OnInputUp", &A::OnInputUp);
}

}  // namespace game
