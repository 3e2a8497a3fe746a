#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Switches behaviours off when its object's owner dies.
class BikeDeath final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Behaviour>> disableBehaviours;

  void OnKill(bool killed);
};

void RegisterBikeDeathClass();

}  // namespace game
