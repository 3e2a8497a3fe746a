/*
 * Translates input messages, a key and an input axis into the button's events and sounds. Touch
 * presses, keys and the axis meet in DownAction and UpAction, so a press gives the same event and
 * sound whatever its source. Start looks up the collaborators and registers OnPostLoad, which
 * prepares the events for firing, and OnDestroy takes that registration back. OnInputDown records
 * where a touch began, and OnInputMoved compares later positions with it to decide whether to give
 * the touch up.
 */
#include "ui/controls/ui_button.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "framework/startup/initialisation_controller.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_input_data.h"
#include "ui/elements/ui_element_manager.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

void UIButton::Start() {
  if (!audioNode.Get()) audioNode = engine::Ref<engine::AudioSource>(gameObject()->GetComponentInParent<engine::AudioSource>());
  uiElement = engine::Ref<UIElement>(GetComponent<UIElement>());
  // The flag keeps a repeated Start from registering twice and tells OnDestroy whether there is
  // anything to undo.
  if (!postLoadRegistered_) {
    postLoadRegistered_ = true;
    InitialisationController::RegisterPostLoadMessageObject(this, &UIButton::OnPostLoad);
  }
  uiMenuManager = engine::Ref<UIMenuManager>(UIMenuManager::GetInstance());
}

void UIButton::OnDestroy() {
  // A button destroyed before its Start ran has no registration to remove. Otherwise it must go,
  // since it holds a pointer to this object.
  if (postLoadRegistered_) InitialisationController::UnregisterPostLoadMessageObject(this, &UIButton::OnPostLoad);
  postLoadRegistered_ = false;
}

void UIButton::OnPostLoad() {
  // An event added to the class has to be added to this list too, or its invokers are not
  // initialised here.
  for (Invoker* event : {&onTappedEvent, &onDownEvent, &onUpEvent, &onCanceledEvent, &onStationaryEvent, &onMovedEvent,
                         &onHoverBeginEvent, &onHoverEndEvent, &onHoverEvent}) {
    event->InitialiseInvokers();
  }
}

void UIButton::Update() {
  // Keys and axes are not read during a menu transition. accessWasOn keeps its value meanwhile, so
  // an axis let go during the transition still gives its up action afterwards. With no menu
  // manager, input is read normally.
  if (const UIMenuManager* menus = uiMenuManager.Get(); menus && menus->DontDetectInputBecauseOfTransition()) return;
  if (enableKeyCode) {
    if (engine::Input::GetKeyDown(keyCode)) DownAction();
    if (engine::Input::GetKeyUp(keyCode)) UpAction();
  }
  if (enableKeyAxes) {
    const float axis = engine::Input::GetAxis(accessName);
    if (axis > 0.0f) {
      accessWasOn = true;
      DownAction();
    } else if (accessWasOn) {
      accessWasOn = false;
      UpAction();
    }
  }
}

void UIButton::FireEvent(Invoker& event) {
  if (debugEvents) engine::Log::Info("UIButton {} {}", gameObject()->name(), event.name);
  event.Fire(debugEvents);
}

void UIButton::PlaySound(const engine::Ref<engine::AudioClip>& clip) const {
  engine::AudioSource* source = audioNode.Get();
  engine::AudioClip* sound = clip.Get();
  // Both the source and the clip are optional, so a button without either is simply silent.
  if (source && sound) source->PlayOneShot(sound);
}

void UIButton::DownAction() {
  FireEvent(onDownEvent);
  PlaySound(onDownSound);
}

void UIButton::UpAction() {
  FireEvent(onUpEvent);
  PlaySound(onUpSound);
}

void UIButton::OnInputDown(UIElementInputData* input) {
  if (!enabled() || !input) return;
  // Stored before the down event fires, so the start point is in place for the moves that follow.
  // Key and axis presses do not set it.
  firstTouchPosition = input->position;
  DownAction();
}

void UIButton::OnInputUp(UIElementInputData* /*input*/) {
  if (!enabled()) return;
  UpAction();
}

void UIButton::OnInputTapped(UIElementInputData* /*input*/) {
  if (!enabled()) return;
  FireEvent(onTappedEvent);
  PlaySound(onTappedSound);
}

void UIButton::OnInputCanceled(UIElementInputData* /*input*/) {
  if (enabled()) FireEvent(onCanceledEvent);
}

void UIButton::OnInputStationary(UIElementInputData* /*input*/) {
  if (enabled()) FireEvent(onStationaryEvent);
}

void UIButton::OnInputMoved(UIElementInputData* input) {
  if (!enabled()) return;
  // Fired before the distance check, so listeners also hear of the move that gives the touch up,
  // and of one that comes without a record.
  FireEvent(onMovedEvent);
  if (!ignoreInputOnMove || !input) return;
  // Measured from the point of the press, not from the last move, so slow drags add up. With the
  // default of 10, exactly 10 pixels still belongs to the button and 10.5 does not.
  if (glm::distance(firstTouchPosition, input->position) > ignoreInputOnMoveMovementThreshold) {
    UIElementManager::IgnoreUIElement(uiElement.Get(), input);
  }
}

void UIButton::OnInputHoverBegin(UIElementInputData* /*input*/) {
  if (!enabled()) return;
  FireEvent(onHoverBeginEvent);
  PlaySound(onHoverSound);
}

// The overload for a child element fires the same event as the one above but plays no hover sound.
void UIButton::OnInputHoverBegin(UIElement* /*childElement*/) {
  if (enabled()) FireEvent(onHoverBeginEvent);
}

void UIButton::OnInputHoverEnd() {
  if (enabled()) FireEvent(onHoverEndEvent);
}

void RegisterUIButtonClass() {
  using B = UIButton;
  // The two OnInputHoverBegin overloads share one message name. Their casts are needed because the
  // address of an overloaded method is ambiguous without a target type.
  engine::ClassDB::Class<B, engine::Behaviour>("UIButton")
      .Field("debugEvents", &B::debugEvents)
      .Field("ignoreInputOnMove", &B::ignoreInputOnMove)
      .Field("ignoreInputOnMoveMovementThreshold", &B::ignoreInputOnMoveMovementThreshold)
      .Field("enableKeyCode", &B::enableKeyCode)
      .Field("keyCode", &B::keyCode)
      .Field("enableKeyAxes", &B::enableKeyAxes)
      .Field("accessName", &B::accessName)
      .Field("uiMenuManager", &B::uiMenuManager)
      .Field("audioNode", &B::audioNode)
      .Field("onDownSound", &B::onDownSound)
      .Field("onUpSound", &B::onUpSound)
      .Field("onTappedSound", &B::onTappedSound)
      .Field("onHoverSound", &B::onHoverSound)
      .Field("onTappedEvent", &B::onTappedEvent)
      .Field("onDownEvent", &B::onDownEvent)
      .Field("onUpEvent", &B::onUpEvent)
      .Field("onCanceledEvent", &B::onCanceledEvent)
      .Field("onStationaryEvent", &B::onStationaryEvent)
      .Field("onMovedEvent", &B::onMovedEvent)
      .Field("onHoverBeginEvent", &B::onHoverBeginEvent)
      .Field("onHoverEndEvent", &B::onHoverEndEvent)
      .Field("onHoverEvent", &B::onHoverEvent)
      .Method("OnInputDown", &B::OnInputDown)
      .Method("OnInputUp", &B::OnInputUp)
      .Method("OnInputTapped", &B::OnInputTapped)
      .Method("OnInputCanceled", &B::OnInputCanceled)
      .Method("OnInputStationary", &B::OnInputStationary)
      .Method("OnInputMoved", &B::OnInputMoved)
      .Method("OnInputHoverBegin", static_cast<void (B::*)(UIElementInputData*)>(&B::OnInputHoverBegin))
      .Method("OnInputHoverBegin", static_cast<void (B::*)(UIElement*)>(&B::OnInputHoverBegin))
      .Method("OnInputHoverEnd", &B::OnInputHoverEnd)
      .Method("OnPostLoad", &B::OnPostLoad);
}

}  // namespace game
