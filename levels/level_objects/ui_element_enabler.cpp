/*
 * Links a trigger zone in the level to a HUD element and to the hero. Awake only signs up for the
 * post-load call; OnPostLoad then finds the tagged objects and fills the links that the other
 * methods use. Contacts of the hero's main collider are passed to his movement component, while
 * the public methods forward switching, hints and presses to the HUD side. Links are checked at
 * each use, so a missing or destroyed target turns a call into a no-op.
 */
#include "levels/level_objects/ui_element_enabler.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"
#include "levels/level_messages.h"
#include "ui/controls/ui_button.h"
#include "ui/elements/ui_element.h"

namespace game {

void UIElementEnabler::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &UIElementEnabler::OnPostLoad);
}

void UIElementEnabler::OnDestroy() {
  // Takes back the same object and method pair that Awake registered, so the controller keeps no
  // callback into a destroyed component.
  InitialisationController::UnregisterPostLoadMessageObject(this, &UIElementEnabler::OnPostLoad);
}

void UIElementEnabler::OnPostLoad() {
  engine::GameObject* holder = CachedUniqueTagObjectMap::GetObject(childName);
  if (!holder) engine::Log::Error("UIElementEnabler.Awake() cannot find tagged object {}", childName);
  // A missing button is accepted without a log entry, and GestureTrigger then does nothing. A
  // missing element is reported below, so an absent holder logs two errors.
  button = holder ? holder->GetComponent<UIButton>() : nullptr;
  uiElement = holder ? holder->GetComponent<UIElement>() : nullptr;
  if (!uiElement.Get())
    engine::Log::Error("UIElementEnabler.Awake() cannot find uiElement on tagged object {}", childName);
  playerMovement = TaggedComponent<PlayerMovement>("Player");
}

void UIElementEnabler::Enable() { Enable(false); }
void UIElementEnabler::Disable() { Disable(false); }

void UIElementEnabler::Enable(bool instantTransition) {
  if (UIElement* element = Live(uiElement)) element->Enable(instantTransition);
}

void UIElementEnabler::Disable(bool instantTransition) {
  if (UIElement* element = Live(uiElement)) element->Disable(instantTransition);
}

void UIElementEnabler::ShowHelp() {
  if (UIElement* element = Live(uiElement))
    element->gameObject()->SendMessage(engine::Name(level_messages::kDisplayHelp),
                                       engine::SendMessageOptions::DontRequireReceiver);
}

void UIElementEnabler::HideHelp() {
  if (UIElement* element = Live(uiElement))
    element->gameObject()->SendMessage(engine::Name(level_messages::kHideHelp),
                                       engine::SendMessageOptions::DontRequireReceiver);
}

void UIElementEnabler::GestureTrigger() {
  if (!triggerWithGesture) return;
  // Fires the event on the button directly, so its listeners run without any touch input.
  if (UIButton* target = Live(button)) target->onDownEvent.Fire();
}

bool UIElementEnabler::IsHeroMainCollider(const engine::Ref<engine::Collider>& other) {
  const engine::Collider* collider = Live(other);
  // The tag narrows contacts to one collider, so other colliders, the hero's own included, neither
  // enter nor end the zone.
  return collider && collider->CompareTag("HeroMainCollider");
}

void UIElementEnabler::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!IsHeroMainCollider(other)) return;
  // The hero receives the zone itself, through which he can call ShowHelp or GestureTrigger later.
  if (PlayerMovement* movement = Live(playerMovement)) movement->OnUIEnablerZoneEnter(this);
}

void UIElementEnabler::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (!IsHeroMainCollider(other)) return;
  if (PlayerMovement* movement = Live(playerMovement)) movement->OnUIEnablerZoneExit(this);
  // Runs even when the hero link is gone, so a hint already on screen is told to hide.
  HideHelp();
}

void RegisterUIElementEnablerClass() {
  using U = UIElementEnabler;
  // Enable and Disable are overloaded, so a plain member pointer would be ambiguous; the casts
  // select each version, and both go under one name.
  engine::ClassDB::Class<U, engine::Behaviour>("UIElementEnabler")
      .Field("uiElementTag", &U::uiElementTag)
      .Field("childName", &U::childName)
      .Field("button", &U::button)
      .Field("playerMovement", &U::playerMovement)
      .Field("triggerWithGesture", &U::triggerWithGesture)
      .Field("helpWhenStuck", &U::helpWhenStuck)
      .Field("uiElement", &U::uiElement)
      .Method("Enable", static_cast<void (U::*)()>(&U::Enable))
      .Method("Enable", static_cast<void (U::*)(bool)>(&U::Enable))
      .Method("Disable", static_cast<void (U::*)()>(&U::Disable))
      .Method("Disable", static_cast<void (U::*)(bool)>(&U::Disable))
      .Method("ShowHelp", &U::ShowHelp)
      .Method("HideHelp", &U::HideHelp)
      .Method("GestureTrigger", &U::GestureTrigger);
}

}  // namespace game
