/*
 * Runs one menu's switching on and off and its animated transitions. A manager brings a menu on
 * with Activate and then, if animated, Transition in the On direction. Transition in the Off
 * direction plays the clips and starts a real-time countdown, which Update ends by calling
 * Deactivate. The countdown lives in delayedDeactivate and deactivateDelay, and a later activation
 * or transition cancels a pending one.
 */
#include "ui/menus/ui_menu.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/invoker/invoker_component.h"
#include "framework/time/delta_realtime.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

const engine::Name kOnTransitionOn("OnTransitionOn");
const engine::Name kOnTransitionOff("OnTransitionOff");

const char* DirectionName(UIMenu::Direction direction) { return direction == UIMenu::Direction::On ? "On" : "Off"; }

}  // namespace

std::string UIMenu::Describe() const { return "UIMenu " + gameObject()->name(); }

// A component set in the scene wins; the object's own is only the fallback. With neither,
// transitions still run, but PlayEntry logs an error and answers 0.
void UIMenu::Awake() {
  if (animationComponent.Get()) return;
  animationComponent = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  if (!debugTransitions) return;
  if (animationComponent.Get()) {
    engine::Log::Info("{} has no animationComponent set. Defaulting to {}'s Animation Component.", Describe(),
                      gameObject()->name());
  } else {
    engine::Log::Warning("{} has no animationComponent set. Transitions will not work.", Describe());
  }
}

// Counts down only while a deactivation is pending. With a delay of 0.5 and frames of 0.2 real
// seconds it goes 0.3, 0.1, -0.1, and the third update switches the menu off.
void UIMenu::Update() {
  if (!delayedDeactivate) return;
  deactivateDelay -= DeltaRealtime::deltaRealtime();
  if (deactivateDelay <= 0.0f) Deactivate();
}

void UIMenu::Activate(UIMenuManager* manager) {
  SetCurrentMenuManager(manager);
  // A menu switched on must stay on: an off transition still running from an earlier change would
  // otherwise switch off the screen that is now current.
  delayedDeactivate = false;
  deactivateDelay = 0.0f;
  if (gameObject()->activeSelf()) return;
  gameObject()->SetActive(true);
  // Fired after SetActive, so receivers find the object switched on; a menu that was already on
  // has returned above and fires nothing.
  if (InvokerComponent* event = OnActivate.Get()) event->Fire();
}

void UIMenu::Deactivate() {
  if (!gameObject()->activeSelf()) return;
  delayedDeactivate = false;
  deactivateDelay = 0.0f;
  // Fired before SetActive(false), so receivers still find the object switched on.
  if (InvokerComponent* event = OnDeactivate.Get()) event->Fire();
  gameObject()->SetActive(false);
}

float UIMenu::Transition(TransitionType type, Direction direction) {
  // Drops the countdown of an earlier off transition, so that it cannot end in the middle of this
  // one; the Off direction starts a new one below.
  delayedDeactivate = false;
  float result = 0.0f;
  bool found = false;
  // By index: a receiver of the messages below may change the entries.
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    if (transitions[i].transitionType != type) continue;
    found = true;
    // A copy, because the events and messages below may resize transitions, and a reference into
    // the vector would then dangle.
    const UIMenuTransition entry = transitions[i];
    const float length = PlayEntry(entry, direction);
    result = std::max(result, length);
    // With several entries of one type the last one's flag stays, whereas the length is the
    // maximum over them. With no matching entry the flag keeps its earlier value.
    detectInputOnTransition =
        direction == Direction::Off ? entry.detectInputOffTransition : entry.detectInputOnTransition;
    gameObject()->SendMessage(direction == Direction::Off ? kOnTransitionOff : kOnTransitionOn,
                              engine::Value::FromEnum(type), engine::SendMessageOptions::DontRequireReceiver);
    if (debugTransitions) {
      engine::Log::Info("{} transition {}+{} starting. length: {} seconds.", Describe(), TransitionTypeName(type),
                        DirectionName(direction), length);
    }
  }
  if (!found && debugTransitions) {
    engine::Log::Warning("{} transition {}+{} undefined.", Describe(), TransitionTypeName(type),
                         DirectionName(direction));
  }
  // Without a matching entry result is 0, so the next Update switches the menu off. With
  // disableAllAfterOffTransition false the object stays on after its off clips.
  if (direction == Direction::Off && disableAllAfterOffTransition) {
    delayedDeactivate = true;
    deactivateDelay = result;
  }
  return result;
}

float UIMenu::PlayEntry(const UIMenuTransition& entry, Direction direction) {
  engine::Animation* animation = animationComponent.Get();
  if (!animation) {
    engine::Log::Error("Target Animation component is null for transition {}. Animation aborted.",
                       TransitionTypeName(entry.transitionType));
    return 0.0f;
  }
  const bool off = direction == Direction::Off;
  // Comes before the check for clips, so an entry without clips still fires its event.
  if (InvokerComponent* event = (off ? entry.OnTransitionOff : entry.OnTransitionOn).Get()) event->Fire();
  const auto& clips = off ? entry.offAnimations : entry.onAnimations;
  if (clips.empty()) {
    if (debugTransitions) {
      engine::Log::Warning("{} transition {}+{} has no animations defined.", Describe(),
                           TransitionTypeName(entry.transitionType), DirectionName(direction));
    }
    return 0.0f;
  }
  float length = 0.0f;
  for (const engine::Ref<engine::AnimationClip>& ref : clips) {
    const engine::AnimationClip* clip = ref.Get();
    if (clip && animation->GetState(clip->name())) {
      // Stopping first makes a clip that is still running start again from its beginning; Sample
      // applies the pose now, not at the next animation update.
      animation->Stop(clip->name());
      animation->Play(clip->name());
      animation->Sample();
      // The maximum, not the sum: clips of 0.3 and 0.5 seconds give 0.5. A null clip, or one the
      // component has no state for, adds nothing.
      length = std::max(length, clip->length());
    } else if (debugTransitions) {
      engine::Log::Warning("{} failed to play animation {}.", Describe(), clip ? clip->name() : "null");
    }
  }
  return length;
}

// Registers the scene data and the entry record that transitions is made of. The running state,
// such as deactivateDelay and delayedDeactivate, is left out.
void RegisterUIMenuClass() {
  using Transition = UIMenu::UIMenuTransition;
  engine::ClassDB::Enum<Transition::Direction>("UIMenu.UIMenuTransition.Direction",
                                               {{"On", Transition::Direction::On}, {"Off", Transition::Direction::Off}});
  engine::ClassDB::Record<Transition>("UIMenu.UIMenuTransition")
      .Field("transitionType", &Transition::transitionType)
      .Field("onAnimations", &Transition::onAnimations)
      .Field("offAnimations", &Transition::offAnimations)
      .Field("OnTransitionOn", &Transition::OnTransitionOn)
      .Field("OnTransitionOff", &Transition::OnTransitionOff)
      .Field("detectInputOnTransition", &Transition::detectInputOnTransition)
      .Field("detectInputOffTransition", &Transition::detectInputOffTransition);
  engine::ClassDB::Class<UIMenu, UIMenuForwarder>("UIMenu")
      .Field("animationComponent", &UIMenu::animationComponent)
      .Field("transitions", &UIMenu::transitions)
      .Field("disableAllAfterOffTransition", &UIMenu::disableAllAfterOffTransition)
      .Field("debugTransitions", &UIMenu::debugTransitions)
      .Field("OnActivate", &UIMenu::OnActivate)
      .Field("OnDeactivate", &UIMenu::OnDeactivate)
      .Field("menuBackground", &UIMenu::menuBackground)
      .Field("keepCurrentBackground", &UIMenu::keepCurrentBackground)
      .Method("Activate", &UIMenu::Activate)
      .Method("Deactivate", &UIMenu::Deactivate)
      .Method("Transition", &UIMenu::Transition);
}

}  // namespace game
