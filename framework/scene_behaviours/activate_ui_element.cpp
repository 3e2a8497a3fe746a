/*
 * Shows a UI element at once or after a countdown: Awake finds the element, Start sets its first
 * state and Update runs the delay down.
 */
#include "framework/scene_behaviours/activate_ui_element.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"

namespace game {

void ActivateUIElement::Awake() {
  if (!uiElement.Get()) uiElement = engine::Ref<UIElement>(GetComponent<UIElement>());
  // With nothing to show, the component turns itself off.
  if (!uiElement.Get()) SetEnabled(false);
}

void ActivateUIElement::Start() {
  UIElement* element = uiElement.Get();
  if (!element) return;
  // Overrides any value from the scene data, so the countdown can run.
  complete = false;
  if (activateAtStart) {
    element->Enable();
    complete = true;
  } else {
    element->Disable();
  }
}

void ActivateUIElement::Update() {
  if (complete) return;
  // A delay of 1 s with frames of 0.25 s reaches 0 on the fourth update and enables the element
  // then.
  delay -= useGameTime ? engine::Time::deltaTime() : DeltaRealtime::deltaRealtime();
  if (delay > 0.0f) return;
  if (UIElement* element = uiElement.Get()) element->Enable();
  // Set even if the element has gone, which ends the countdown.
  complete = true;
}

void RegisterActivateUIElementClass() {
  engine::ClassDB::Class<ActivateUIElement, engine::Behaviour>("ActivateUIElement")
      .Field("uiElement", &ActivateUIElement::uiElement)
      .Field("activateAtStart", &ActivateUIElement::activateAtStart)
      .Field("delay", &ActivateUIElement::delay)
      .Field("useGameTime", &ActivateUIElement::useGameTime)
      .Field("complete", &ActivateUIElement::complete);
}

}  // namespace game
