#pragma once

#include <string>

#include "engine/core/ref.h"
#include "hero/pickups/pickup_item.h"

namespace game {

class PlayerAnimation;
class PlayerArmourController;

// Armour: the vest when the hero has none, else the helmet when he has none; a fully armoured
// hero gets nothing but the achievement report, the clip and the effect.
class PickupArmour final : public PickupItem {
 public:
  // Scene data.
  std::string helmetMessage = "Helmet";
  std::string kevlarMessage = "Kevlar";
  engine::Ref<engine::GameObject> armourAddedEffect;

  // Found on the hero at post-load.
  engine::Ref<PlayerArmourController> armourController;
  engine::Ref<PlayerAnimation> playerAnimation;

 protected:
  void OnPostLoadSpecific() override;
  void PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* effect2Instance) override;
};

void RegisterPickupArmourClass();

}  // namespace game
