#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class Equipment;

// Turns an achievement on while the equipped pieces match a required combination and resets it
// when they stop matching. An empty requirement is met by anything.
class ArmoryAchievementTrigger final : public engine::Behaviour {
 public:
  // Scene data: resource names of the required pieces, and the achievement.
  std::string requiredHelmet;
  std::string requiredKevlar;
  std::string requireWeapon;
  std::string achievementID;

  void OnEquippedTemplateChanged(Equipment* equipment);

  void Awake() override;
  void OnDestroy() override;
};

void RegisterArmoryAchievementTriggerClass();

}  // namespace game
