/*
 * Adds up the movement of a touch along a direction and fires the activate event when the sum
 * passes a threshold. A touch-down resets the sum and the fired flag, moves raise or lower the
 * sum, and Activate uses the flag to limit repeats. Key and axis input is polled every frame and
 * fires the same event without touching the sum or the flag. The invokers are initialised in a
 * post-load callback that Start registers and OnDestroy removes.
 */
#include "ui/controls/ui_slide_activate.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "framework/startup/initialisation_controller.h"
#include "ui/elements/ui_element_input_data.h"

namespace game {

// Normalises on each call, so a direction assigned after Start still works. A near-zero vector
// gives zero instead of a division by zero; every dot product is then 0 and no slide adds up.
engine::Vector3 UISlideActivate::Direction() const {
  const float length = glm::length(activateDirection);
  return length > 0.00001f ? activateDirection / length : engine::Vector3(0.0f);
}

void UISlideActivate::Start() {
  // The pool's "Start" runs this again at every reuse: one registration serves the whole life.
  if (!postLoadRegistered_) {
    postLoadRegistered_ = true;
    InitialisationController::RegisterPostLoadMessageObject(this, &UISlideActivate::OnPostLoad);
  }
  uiMenuManager = UIMenuManager::uiMenuManagerInstance();
  activateDirection = Direction();
}

void UISlideActivate::OnDestroy() {
  // The controller was given this object's pointer, so the registration has to end with the
  // object.
  if (postLoadRegistered_) InitialisationController::UnregisterPostLoadMessageObject(this, &UISlideActivate::OnPostLoad);
  postLoadRegistered_ = false;
}

void UISlideActivate::OnPostLoad() {
  onActivateEvent.InitialiseInvokers();
  onCanceledEvent.InitialiseInvokers();
  onStationaryEvent.InitialiseInvokers();
  onMovedEvent.InitialiseInvokers();
}

void UISlideActivate::FireEvent(Invoker& event) {
  if (debugEvents) engine::Log::Info("UISlideActivate " + gameObject()->name() + " fired " + event.name);
  event.Fire(debugEvents);
}

void UISlideActivate::Activate() {
  // By default one touch activates once, until OnInputDown clears the flag. Direct calls to
  // Activate obey the same flag.
  if (fired && !allowMultipleActivations) return;
  fired = true;
  FireEvent(onActivateEvent);
}

void UISlideActivate::OnInputDown(UIElementInputData* /*input*/) {
  if (!enabled()) return;
  accumulator = 0.0f;
  fired = false;
}

void UISlideActivate::OnInputMoved(UIElementInputData* input) {
  if (!enabled() || !input) return;
  // Fires for every move, whatever its direction and before the slide is judged.
  FireEvent(onMovedEvent);
  const engine::Vector3 m = input->deltaPosition;
  const float p = glm::dot(Direction(), m);
  // The projection is multiplied by the move's length, so long moves weigh more than short ones.
  // With direction (0, 1, 0), moves of 3 and 2 upwards add 9 + 4 = 13 and pass the default
  // threshold of 10, while five moves of 1 add only 5.
  const float step = p * glm::length(m);
  if (p >= directionDotThreshold) {
    accumulator += step;
    // UIElement keeps this claim on a move even when the element itself does not block input.
    input->processed = true;
  } else if (p <= cancelDotThreshold) {
    // A backward move has a negative step and undoes progress, but never below zero. A projection
    // between the two thresholds leaves the sum alone.
    accumulator = std::max(0.0f, accumulator + step);
  }
  if (accumulator > inputOnMoveMovementThreshold) {
    // The cap lets a backward move lower the sum at once. When repeats are allowed, further
    // forward movement exceeds the threshold again and fires again.
    accumulator = inputOnMoveMovementThreshold;
    Activate();
  }
}

void UISlideActivate::OnInputStationary(UIElementInputData* /*input*/) {
  if (enabled()) FireEvent(onStationaryEvent);
}

void UISlideActivate::OnInputCanceled(UIElementInputData* /*input*/) {
  if (enabled()) FireEvent(onCanceledEvent);
}

void UISlideActivate::Update() {
  // Keys and axes are ignored during a menu transition; without a manager they are always read.
  if (const UIMenuManager* manager = uiMenuManager.Get(); manager && manager->DontDetectInputBecauseOfTransition()) {
    return;
  }
  if (enableKeyCode && engine::Input::GetKeyDown(keyCode)) FireEvent(onActivateEvent);
  if (!enableKeyAxes) return;
  if (engine::Input::GetAxis(accessName) > 0.0f) {
    accessWasOn = true;
    FireEvent(onActivateEvent);
  } else if (accessWasOn) {
    accessWasOn = false;
  }
}

void RegisterUISlideActivateClass() {
  engine::ClassDB::Class<UISlideActivate, engine::Behaviour>("UISlideActivate")
      .Field("debugEvents", &UISlideActivate::debugEvents)
      .Field("inputOnMoveMovementThreshold", &UISlideActivate::inputOnMoveMovementThreshold)
      .Field("activateDirection", &UISlideActivate::activateDirection)
      .Field("directionDotThreshold", &UISlideActivate::directionDotThreshold)
      .Field("cancelDotThreshold", &UISlideActivate::cancelDotThreshold)
      .Field("allowMultipleActivations", &UISlideActivate::allowMultipleActivations)
      .Field("enableKeyCode", &UISlideActivate::enableKeyCode)
      .Field("keyCode", &UISlideActivate::keyCode)
      .Field("enableKeyAxes", &UISlideActivate::enableKeyAxes)
      .Field("accessName", &UISlideActivate::accessName)
      .Field("uiMenuManager", &UISlideActivate::uiMenuManager)
      .Field("onActivateEvent", &UISlideActivate::onActivateEvent)
      .Field("onCanceledEvent", &UISlideActivate::onCanceledEvent)
      .Field("onStationaryEvent", &UISlideActivate::onStationaryEvent)
      .Field("onMovedEvent", &UISlideActivate::onMovedEvent)
      .Method("Activate", &UISlideActivate::Activate)
      .Method("OnPostLoad", &UISlideActivate::OnPostLoad)
      .Method("OnInputDown", &UISlideActivate::OnInputDown)
      .Method("OnInputMoved", &UISlideActivate::OnInputMoved)
      .Method("OnInputStationary", &UISlideActivate::OnInputStationary)
      .Method("OnInputCanceled", &UISlideActivate::OnInputCanceled)
      .Method("OnInputUp", &UISlideActivate::OnInputUp)
      .Method("OnInputTapped", &UISlideActivate::OnInputTapped);
}

}  // namespace game
