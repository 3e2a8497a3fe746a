/*
 * Places one hold on a tagged HUD button and takes it off again, with disablerActivated
 * remembering whether this object's hold is in place.
 */
#include "hero/powerups/consumable_hud_button_disabler.h"

#include "engine/core/class_db.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/powerups/consumable_item_hud_button.h"

namespace game {

void ConsumableHUDButtonDisabler::Awake() { hudButton = TaggedComponent<ConsumableItemHUDButton>(childName); }

void ConsumableHUDButtonDisabler::Disable() {
  ConsumableItemHUDButton* button = Live(hudButton);
  // The button counts its holds, so a repeated Disable must not add a second one that a single
  // Enable could not take off.
  if (!button || disablerActivated) return;
  button->Disable();
  disablerActivated = true;
}

void ConsumableHUDButtonDisabler::Enable() {
  ConsumableItemHUDButton* button = Live(hudButton);
  // Without this check an Enable with no hold of its own would take off a hold placed by another
  // disabler.
  if (!button || !disablerActivated) return;
  button->Enable();
  disablerActivated = false;
}

void ConsumableHUDButtonDisabler::OnDisable() { Enable(); }

void RegisterConsumableHUDButtonDisablerClass() {
  using D = ConsumableHUDButtonDisabler;
  engine::ClassDB::Class<D, engine::Behaviour>("ConsumableHUDButtonDisabler")
      .Field("childName", &D::childName)
      .Field("hudButton", &D::hudButton)
      .Field("disablerActivated", &D::disablerActivated)
      .Method("Disable", &D::Disable)
      .Method("Enable", &D::Enable);
}

}  // namespace game
