#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "ui/menus/menu_transition_types.h"
#include "ui/menus/ui_menu_forwarder.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

namespace game {

class InvokerComponent;
class UIMenuManager;

// One screen: an object and everything below it, switched on and off as a whole by its menu
// manager and animated by clips chosen per transition type and direction. It fires its scene
// events when switched on and off and when a transition starts, tells its own components by the
// messages "OnTransitionOn" and "OnTransitionOff", and switches itself off when its off animation
// has played (counted in real time). It forwards every manager operation to its own manager.
class UIMenu final : public UIMenuForwarder {
 public:
  // One transition entry: the clips of one transition type, on and off.
  struct UIMenuTransition {
    enum class Direction : std::int32_t { On = 0, Off = 1 };

    TransitionType transitionType = TransitionType::Forward;
    std::vector<engine::Ref<engine::AnimationClip>> onAnimations;
    std::vector<engine::Ref<engine::AnimationClip>> offAnimations;
    engine::Ref<InvokerComponent> OnTransitionOn;
    engine::Ref<InvokerComponent> OnTransitionOff;
    bool detectInputOnTransition = false;
    bool detectInputOffTransition = false;

    UIMenuTransition() = default;
    UIMenuTransition(TransitionType type, std::vector<engine::Ref<engine::AnimationClip>> on,
                     std::vector<engine::Ref<engine::AnimationClip>> off)
        : transitionType(type), onAnimations(std::move(on)), offAnimations(std::move(off)) {}
  };
  using Direction = UIMenuTransition::Direction;

  // Scene data.
  engine::Ref<engine::Animation> animationComponent;  // the object's own when not set
  std::vector<UIMenuTransition> transitions;
  bool disableAllAfterOffTransition = true;
  bool debugTransitions = false;
  engine::Ref<InvokerComponent> OnActivate;
  engine::Ref<InvokerComponent> OnDeactivate;
  // A registered menu, or a template of one: looked up by name in the manager.
  engine::Ref<UIMenu> menuBackground;
  bool keepCurrentBackground = false;

  // State.
  float deactivateDelay = 0.0f;  // real seconds left until the pending deactivation
  bool delayedDeactivate = false;
  // The input flag of the entry of the last transition started.
  bool detectInputOnTransition = false;

  // Switches the menu on (firing OnActivate) unless it is on; takes the manager either way.
  void Activate(UIMenuManager* manager);
  // Switches the menu off (firing OnDeactivate) when it is on.
  void Deactivate();
  // Plays every entry of the type in that direction; answers the longest clip's length.
  float Transition(TransitionType type, Direction direction);
  [[nodiscard]] bool DetectInputOnTransition() const { return detectInputOnTransition; }

  void Awake() override;
  void Update() override;

 private:
  // Plays one entry's clips; answers its length (0 without an animation component).
  float PlayEntry(const UIMenuTransition& entry, Direction direction);
  [[nodiscard]] std::string Describe() const;
};

void RegisterUIMenuClass();

}  // namespace game
