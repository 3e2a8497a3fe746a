#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ConsumableItemHUDButton;

// A level object's hold on one power-up button: while it holds, the button cannot be pressed. A
// disabler never keeps its hold while it is switched off.
class ConsumableHUDButtonDisabler final : public engine::Behaviour {
 public:
  // Scene data: the unique tag of the button.
  std::string childName;
  // Found by that tag when created.
  engine::Ref<ConsumableItemHUDButton> hudButton;
  bool disablerActivated = false;

  void Disable();
  void Enable();

  void Awake() override;
  void OnDisable() override;
};

void RegisterConsumableHUDButtonDisablerClass();

}  // namespace game
