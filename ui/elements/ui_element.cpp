/*
 * Holds the interaction state of a UI element and turns input calls into state changes and
 * messages to the components on its own object. A state change takes effect and notifies listeners
 * at once, but its animations wait as a single request until LateUpdate. Disabling and ignoring
 * input both work by moving the object to another layer, with the original layer remembered for
 * the way back. Which elements are disabled or ignored for a touch goes through UIElementManager,
 * while the overloads that take a layer do the actual switch.
 */
#include "ui/elements/ui_element.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/elements/ui_element_manager.h"

namespace game {
namespace {

using ElementState = UIElement::UIElementState;

// These must match the handler names that components register, such as OnInputMoved in
// UISlideActivate. Messages are sent as not requiring a receiver, so a mismatch would simply leave
// the handler uncalled.
const engine::Name kOnInputDown("OnInputDown");
const engine::Name kOnInputUp("OnInputUp");
const engine::Name kOnInputCanceled("OnInputCanceled");
const engine::Name kOnInputHoverBegin("OnInputHoverBegin");
const engine::Name kOnInputHoverEnd("OnInputHoverEnd");
const engine::Name kOnInputMoved("OnInputMoved");
const engine::Name kOnInputStationary("OnInputStationary");
const engine::Name kOnInputTapped("OnInputTapped");

}  // namespace

const char* UIElementStateName(UIElement::UIElementState state) {
  switch (state) {
    case ElementState::Disabled: return "Disabled";
    case ElementState::Normal: return "Normal";
    case ElementState::Hover: return "Hover";
    case ElementState::Active: return "Active";
  }
  // Reached only by a value outside the enumerators. Having no default case lets the compiler warn
  // when a new state is not handled.
  return "";
}

void UIElement::Awake() {
  // An animation component assigned beforehand is kept.
  if (!animationComponent.Get()) animationComponent = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
}

void UIElement::Start() {
  if (startDisabled) Disable(false);
  // While the flag is set, transitions are dropped, not postponed. A change made by the disable
  // above is only queued, so its animation is judged in LateUpdate with the flag already clear.
  suspendTransitions = false;
}

void UIElement::LateUpdate() {
  if (!hasPendingTransition) return;
  // Copied and cleared before anything plays, so a state change made meanwhile queues a fresh
  // request for the next pass instead of being wiped.
  const TransitionRequest request = pendingTransition;
  hasPendingTransition = false;
  pendingTransition = TransitionRequest{};
  const int from = static_cast<int>(request.stateFrom);
  const int to = static_cast<int>(request.stateTo);
  const int step = to > from ? 1 : -1;
  // Walks through the states one number at a time, so the enumerators must stay consecutive and in
  // order. With Normal, Hover and Active in a row, Normal to Active plays Normal to Hover and then
  // Hover to Active, and the way back plays the reverse steps. An element that returned to its
  // first state within the frame plays nothing.
  for (int s = from; s != to; s += step) {
    TriggerTransition(static_cast<ElementState>(s), static_cast<ElementState>(s + step), request.instantTransition);
  }
}

// ---------------------------------------------------------------------------------------------
// States and their clips

void UIElement::ChangeState(UIElementState newState, bool instantTransition) {
  if (newState == state) return;
  if (debugState) {
    engine::Log::Info("UIElement {} state Changed to {}", gameObject()->name(), UIElementStateName(newState));
  }
  // Changes within one frame merge: the first start state stays, and the last target and instant
  // flag win. Normal to Hover to Active becomes one request from Normal to Active.
  if (hasPendingTransition) {
    pendingTransition.stateTo = newState;
    pendingTransition.instantTransition = instantTransition;
  } else {
    // Needs the old value of state, so it must come before the assignment below.
    pendingTransition = TransitionRequest{state, newState, instantTransition};
    hasPendingTransition = true;
  }
  state = newState;
  // Called last, so a listener sees the new state and may change it again.
  onStateChanged.Invoke(this);
}

void UIElement::ChangeStateFromInput(UIElementState newState) {
  // Input cannot bring a disabled element back; Enable calls ChangeState directly for that.
  if (state != ElementState::Disabled) ChangeState(newState);
}

void UIElement::TriggerTransition(UIElementState fromState, UIElementState toState, bool instantTransition) {
  if (suspendTransitions) return;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    // Every matching entry plays, not just the first. As LateUpdate passes neighbouring states, an
    // entry that skips a state is not matched from there.
    if (transitions[i].fromState == fromState && transitions[i].toState == toState) {
      PlayTransitionEntry(transitions[i], instantTransition);
    }
  }
}

void UIElement::PlayTransitionEntry(const UIElementTransition& entry, bool instantTransition) {
  engine::Animation* animation = animationComponent.Get();
  const std::string& name = gameObject()->name();
  for (const engine::Ref<engine::AnimationClip>& ref : entry.animations) {
    const engine::AnimationClip* clip = ref.Get();
    if (!clip) {
      engine::Log::Warning("{} transition from {} to {}: an animation is null.", name,
                           UIElementStateName(entry.fromState), UIElementStateName(entry.toState));
      continue;
    }
    // Clips are found by name in the animation component, so each one must also be present there.
    // Without a component the lookup gives null too, which makes the pointer safe to use after the
    // check. A failing clip is skipped and the rest still play.
    engine::AnimationState* clipState = animation ? animation->GetState(clip->name()) : nullptr;
    if (!clipState) {
      engine::Log::Warning("{} transition from {} to {} failed to set animation {}.", name,
                           UIElementStateName(entry.fromState), UIElementStateName(entry.toState), clip->name());
      continue;
    }
    animation->Play(clip->name());
    if (instantTransition) {
      // Normalised time 1 is the end of the clip, and sampling applies that pose right away.
      clipState->SetNormalizedTime(1.0f);
      animation->Sample();
    }
    if (debugState) engine::Log::Info("UIElement.Trigger(): playing state transition animation {}", clip->name());
  }
}

// ---------------------------------------------------------------------------------------------
// Disable, enable and hand-over

void UIElement::Enable(bool instantTransition) {
  if (state == ElementState::Disabled) {
    // Relies on the layer recorded by the layer overload of Disable or by IgnoreInput. Setting the
    // Disabled state through ChangeState alone records no layer.
    gameObject()->SetLayer(originalUILayer);
    ChangeState(ElementState::Normal, instantTransition);
  } else if (debugState) {
    engine::Log::Warning("Enabling already enabled UIElement {}.", gameObject()->name());
  }
}

void UIElement::Disable(bool instantTransition) {
  if (state != ElementState::Disabled) {
    // Only passes the request on; neither the state nor the layer is changed here.
    UIElementManager::DisableUIElement(this, instantTransition);
  } else if (debugState) {
    engine::Log::Warning("Disabling already disabled UIElement {}.", gameObject()->name());
  }
}

void UIElement::Disable(std::int32_t disabledUILayer, bool instantTransition) {
  // Recorded once, so a disable while input is being ignored keeps the true layer. If an element
  // on layer 5 is ignored onto layer 9 and then disabled, 5 is still what Enable restores.
  if (!originalLayerSet) {
    originalUILayer = gameObject()->layer();
    originalLayerSet = true;
  }
  gameObject()->SetLayer(disabledUILayer);
  ChangeState(ElementState::Disabled, instantTransition);
}

void UIElement::IgnoreInput(UIElementInputData* input) { UIElementManager::IgnoreUIElement(this, input); }

void UIElement::IgnoreInput(std::int32_t disabledUILayer) {
  if (state == ElementState::Disabled) {
    if (debugState) engine::Log::Warning("Ignoring Input already disabled UIElement {}.", gameObject()->name());
    return;
  }
  if (debugState) engine::Log::Info("Ignoring Input UIElement {}.", gameObject()->name());
  // The layer kept here is also the one a disable during the wait must restore later; a disable
  // that took the disabled layer instead would leave the element there for good.
  if (gameObject()->layer() != disabledUILayer) {
    originalUILayer = gameObject()->layer();
    originalLayerSet = true;
  }
  gameObject()->SetLayer(disabledUILayer);
  // The element drops any hover or active state but is not disabled, so RecieveInput can bring it
  // back by restoring the layer alone.
  ChangeState(ElementState::Normal);
}

void UIElement::RecieveInput() {
  // A disabled element has to stay on its layer until Enable; restoring it here would put it back
  // on its original layer while its state still says Disabled.
  if (state == ElementState::Disabled) {
    if (debugState) engine::Log::Warning("Telling a disabled object to receive input {}.", gameObject()->name());
    return;
  }
  gameObject()->SetLayer(originalUILayer);
}

// ---------------------------------------------------------------------------------------------
// Input operations

void UIElement::Deliver(UIElementInputData& input, const engine::Name& message,
                        std::optional<UIElementState> newState) {
  // The input is recorded and the state changed before the message goes out, so receivers find
  // both up to date. A disabled element keeps its state, yet the message is still sent. Receivers
  // can set processed on the lent input, and blocking only ever adds to that claim.
  lastUIElementInputData.Initialise(input);
  if (newState) ChangeStateFromInput(*newState);
  gameObject()->SendMessage(message, engine::Value::Lend(input), engine::SendMessageOptions::DontRequireReceiver);
  if (blockInput) input.processed = true;
}

void UIElement::InputDown(UIElementInputData& input) {
  Deliver(input, kOnInputDown, ElementState::Active);
  // An assignment: a non-blocking element clears a claim that a receiver made.
  input.processed = blockInput;
}

// A release leaves the element hovered, whereas a cancel returns it to Normal.
void UIElement::InputUp(UIElementInputData& input) { Deliver(input, kOnInputUp, ElementState::Hover); }

void UIElement::InputCancel(UIElementInputData& input) { Deliver(input, kOnInputCanceled, ElementState::Normal); }

void UIElement::InputHoverBegin(UIElementInputData& input) {
  Deliver(input, kOnInputHoverBegin, ElementState::Hover);
}

void UIElement::InputHoverBegin(UIElement* childElement) {
  // No input data comes with this call, so the last record is marked invalid. Receivers of this
  // message get the child element as argument, where the other overload gives them the input.
  lastUIElementInputData.valid = false;
  ChangeStateFromInput(ElementState::Hover);
  gameObject()->SendMessage(kOnInputHoverBegin, engine::Value(childElement),
                            engine::SendMessageOptions::DontRequireReceiver);
}

void UIElement::InputHoverEnd(UIElementInputData* input) {
  lastUIElementInputData.valid = false;
  ChangeStateFromInput(ElementState::Normal);
  // Without an input the message carries an empty value, so receivers must cope with both.
  gameObject()->SendMessage(kOnInputHoverEnd, input ? engine::Value::Lend(*input) : engine::Value(),
                            engine::SendMessageOptions::DontRequireReceiver);
}

// Moves, stationary touches and taps pass no new state, so only a press, a release, a cancel or a
// hover call changes it.
void UIElement::InputMoved(UIElementInputData& input) { Deliver(input, kOnInputMoved, std::nullopt); }

void UIElement::InputStationary(UIElementInputData& input) { Deliver(input, kOnInputStationary, std::nullopt); }

void UIElement::InputTapped(UIElementInputData& input) { Deliver(input, kOnInputTapped, std::nullopt); }

void RegisterUIElementClass() {
  using engine::ClassDB;
  ClassDB::Enum<ElementState>("UIElement.UIElementState", {{"Disabled", ElementState::Disabled},
                                                    {"Normal", ElementState::Normal},
                                                    {"Hover", ElementState::Hover},
                                                    {"Active", ElementState::Active}});
  ClassDB::Record<UIElement::UIElementTransition>("UIElement.UIElementTransition")
      .Field("fromState", &UIElement::UIElementTransition::fromState)
      .Field("toState", &UIElement::UIElementTransition::toState)
      .Field("animations", &UIElement::UIElementTransition::animations);
  ClassDB::Record<UIElement::TransitionRequest>("UIElement.TransitionRequest")
      .Field("stateFrom", &UIElement::TransitionRequest::stateFrom)
      .Field("stateTo", &UIElement::TransitionRequest::stateTo)
      .Field("instantTransition", &UIElement::TransitionRequest::instantTransition);
  // Enable, Disable, ChangeState and IgnoreInput are overloaded, so each cast names the signature
  // to register; without it the member pointer would be ambiguous.
  ClassDB::Class<UIElement, engine::Behaviour>("UIElement")
      .Field("blockInput", &UIElement::blockInput)
      .Field("activateChildrenWhileActive", &UIElement::activateChildrenWhileActive)
      .Field("debugState", &UIElement::debugState)
      .Field("animationComponent", &UIElement::animationComponent)
      .Field("suspendTransitions", &UIElement::suspendTransitions)
      .Field("transitions", &UIElement::transitions)
      .Field("startDisabled", &UIElement::startDisabled)
      .Method("Enable", static_cast<void (UIElement::*)()>(&UIElement::Enable))
      .Method("Enable", static_cast<void (UIElement::*)(bool)>(&UIElement::Enable))
      .Method("Disable", static_cast<void (UIElement::*)()>(&UIElement::Disable))
      .Method("Disable", static_cast<void (UIElement::*)(bool)>(&UIElement::Disable))
      .Method("ChangeState", static_cast<void (UIElement::*)(ElementState)>(&UIElement::ChangeState))
      .Method("ChangeState", static_cast<void (UIElement::*)(ElementState, bool)>(&UIElement::ChangeState))
      .Method("IgnoreInput", static_cast<void (UIElement::*)(UIElementInputData*)>(&UIElement::IgnoreInput))
      .Method("RecieveInput", &UIElement::RecieveInput);
}

}  // namespace game
