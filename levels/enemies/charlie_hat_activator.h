#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Whether an enemy wears his hat (drawn anew for each enemy in the Timebomb mode), the extra
// danger a hat gives his shooting, and what becomes of the hat when he dies.
class CharlieHatActivator final : public engine::Behaviour {
 public:
  bool hasHat = true;
  engine::Ref<engine::GameObject> hatNode;
  float extraHatDangerShotPercentage = 0.5f;
  bool addExtraDanger = true;
  // Reported when a dying enemy still wears his hat and it falls.
  std::string notRemovedOnKilLAchievementID;

  void ActivateHat();
  void OnKill(bool killed);

  void Awake() override { ActivateHat(); }
};

void RegisterCharlieHatActivatorClass();

}  // namespace game
