#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "ui/elements/ui_element.h"

namespace game {

// Enables a UI element in its first frame, or after a delay of real time (or game time when asked)
// counted from then; the element is kept disabled until then.
class ActivateUIElement final : public engine::Behaviour {
 public:
  engine::Ref<UIElement> uiElement;  // empty: the element on its own object
  bool activateAtStart = false;
  float delay = 1.0f;  // used up in place: a component run again keeps what is left
  bool useGameTime = false;
  bool complete = false;

  void Awake() override;
  void Start() override;
  void Update() override;
};

void RegisterActivateUIElementClass();

}  // namespace game
