#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ConsumableItemHUDButton;

// On a power-up pickup: when picked up it starts the power-up of its button for free, whatever
// the button's state, quantity and holds.
class ConsumableItemTrigger final : public engine::Behaviour {
 public:
  // Scene data: the unique tag of the button.
  std::string childName;
  // Found by that tag when created, and again at pickup time while missing.
  engine::Ref<ConsumableItemHUDButton> hudButton;

  void OnPickedUp();

  void Awake() override;
};

void RegisterConsumableItemTriggerClass();

}  // namespace game
