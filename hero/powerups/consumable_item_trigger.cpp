/*
 * Turns a pickup into a "UseItem" message to the tagged button's object, which enters the button
 * after the point where stock and holds are checked.
 */
#include "hero/powerups/consumable_item_trigger.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/powerups/consumable_item_hud_button.h"

namespace game {
namespace {

const engine::Name kUseItem("UseItem");

}  // namespace

void ConsumableItemTrigger::Awake() { hudButton = TaggedComponent<ConsumableItemHUDButton>(childName); }

void ConsumableItemTrigger::OnPickedUp() {
  // The button may not have been there yet when this object was created, so a missing one is
  // looked up once more before giving up.
  if (!Live(hudButton)) hudButton = TaggedComponent<ConsumableItemHUDButton>(childName);
  if (ConsumableItemHUDButton* button = Live(hudButton))
    button->gameObject()->SendMessage(kUseItem, engine::SendMessageOptions::RequireReceiver);
}

void RegisterConsumableItemTriggerClass() {
  using T = ConsumableItemTrigger;
  engine::ClassDB::Class<T, engine::Behaviour>("ConsumableItemTrigger")
      .Field("childName", &T::childName)
      .Field("hudButton", &T::hudButton)
      .Method("OnPickedUp", &T::OnPickedUp);
}

}  // namespace game
