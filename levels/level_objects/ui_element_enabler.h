#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class PlayerMovement;
class UIButton;
class UIElement;

// A zone that ties one HUD button to the hero: while his main collider is inside, his jump
// gesture can press the button instead of jumping, and the button's hint shows when he stands
// still too long. The level start also switches its HUD buttons on and off through these.
// The links to the HUD object and the hero are made in post-load phase 1.
class UIElementEnabler final : public engine::Behaviour {
 public:
  // Carried for scene data; nothing reads it.
  std::string uiElementTag;
  // Unique tag of the HUD object that holds the button.
  std::string childName;
  engine::Ref<UIButton> button;
  engine::Ref<PlayerMovement> playerMovement;
  // The jump gesture inside the zone fires the button's down event instead of jumping.
  bool triggerWithGesture = true;
  // The hero holds the zone for the stuck hint even when the gesture is not redirected.
  bool helpWhenStuck = true;
  engine::Ref<UIElement> uiElement;

  // Without a linked element these do nothing.
  void Enable();
  void Enable(bool instantTransition);
  void Disable();
  void Disable(bool instantTransition);
  // "DisplayHelp" / "HideHelp" to the element's object; the hint there answers.
  void ShowHelp();
  void HideHelp();
  // Fires the button's down event, as a touch going down on it would (no sound, no state).
  void GestureTrigger();

  void OnPostLoad();

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

 private:
  [[nodiscard]] static bool IsHeroMainCollider(const engine::Ref<engine::Collider>& other);
};

void RegisterUIElementEnablerClass();

}  // namespace game
