#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "ui/elements/ui_element_input_data.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

namespace game {

// A touchable item of the UI: a component on the object that carries the collider. The UI element
// manager drives its four states from the touches that hit it and tells its object's components
// by the messages "OnInputDown", "OnInputUp", "OnInputCanceled", "OnInputHoverBegin",
// "OnInputHoverEnd", "OnInputMoved", "OnInputStationary" and "OnInputTapped". State changes play
// clips, one step between adjacent states at a time, after all per-frame steps.
class UIElement final : public engine::Behaviour {
 public:
  // The order matters: an animated change walks through the states between two values.
  enum class UIElementState : std::int32_t { Disabled = 0, Normal = 1, Hover = 2, Active = 3 };

  // The clips of one step between two adjacent states.
  struct UIElementTransition {
    UIElementState fromState = UIElementState::Normal;
    UIElementState toState = UIElementState::Normal;
    std::vector<engine::Ref<engine::AnimationClip>> animations;

    UIElementTransition() = default;
    UIElementTransition(UIElementState from, UIElementState to, std::vector<engine::Ref<engine::AnimationClip>> clips)
        : fromState(from), toState(to), animations(std::move(clips)) {}
  };

  // The state change whose clips are still to be played this frame.
  struct TransitionRequest {
    UIElementState stateFrom = UIElementState::Normal;
    UIElementState stateTo = UIElementState::Normal;
    bool instantTransition = false;
  };

  // Scene data.
  bool blockInput = true;
  bool activateChildrenWhileActive = false;
  bool debugState = false;
  engine::Ref<engine::Animation> animationComponent;  // the object's own when not set
  bool suspendTransitions = true;                     // cleared in the first frame
  std::vector<UIElementTransition> transitions;
  bool startDisabled = false;

  // State.
  // Camera-to-element distance when a touch activated the element; sizes the follow-up cast.
  float ActivationDistance = 0.0f;
  // A copy of the record of the last message that carried one; its id ties the element to a finger.
  UIElementInputData lastUIElementInputData;
  UIElementState state = UIElementState::Normal;
  std::int32_t originalUILayer = 0;
  // originalUILayer has been taken (by a disable, or by a hand-over).
  bool originalLayerSet = false;
  bool hasPendingTransition = false;
  TransitionRequest pendingTransition;
  // Raised after every state change, with the element.
  engine::StaticEvent<UIElement*> onStateChanged;

  [[nodiscard]] UIElementState State() const { return state; }
  [[nodiscard]] const UIElementInputData& LastUIElementInputData() const { return lastUIElementInputData; }

  void ChangeState(UIElementState newState) { ChangeState(newState, false); }
  void ChangeState(UIElementState newState, bool instantTransition);
  // Plays the clips of every entry from one state to the other, unless transitions are suspended.
  void TriggerTransition(UIElementState fromState, UIElementState toState, bool instantTransition);

  void Enable() { Enable(false); }
  void Enable(bool instantTransition);
  void Disable() { Disable(false); }
  void Disable(bool instantTransition);
  // The manager's step: moves the element to the disabled UI layer and disables it.
  void Disable(std::int32_t disabledUILayer, bool instantTransition);

  // Hands the touch on to what lies behind the element.
  void IgnoreInput(UIElementInputData* input);
  // The element's side of a hand-over: it waits on the disabled UI layer, in state Normal.
  void IgnoreInput(std::int32_t disabledUILayer);
  // Back from a hand-over to the original layer (not while Disabled).
  void RecieveInput();

  // The input operations, called by the manager.
  void InputDown(UIElementInputData& input);
  void InputUp(UIElementInputData& input);
  void InputCancel(UIElementInputData& input);
  void InputHoverBegin(UIElementInputData& input);
  void InputHoverBegin(UIElement* childElement);
  // `input` is null when the mouse pointer left.
  void InputHoverEnd(UIElementInputData* input);
  void InputMoved(UIElementInputData& input);
  void InputStationary(UIElementInputData& input);
  void InputTapped(UIElementInputData& input);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // A state change caused by input: a Disabled element keeps its state, so that a touch it was
  // following cannot wake it and leave it unusable on the disabled layer.
  void ChangeStateFromInput(UIElementState newState);
  // Copies the record, changes the state (when given), sends the message and, when blocking,
  // claims the touch.
  void Deliver(UIElementInputData& input, const engine::Name& message, std::optional<UIElementState> newState);
  void PlayTransitionEntry(const UIElementTransition& entry, bool instantTransition);
};

[[nodiscard]] const char* UIElementStateName(UIElement::UIElementState state);

void RegisterUIElementClass();

}  // namespace game
