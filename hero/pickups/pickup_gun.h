#pragma once

#include <string>

#include "engine/core/ref.h"
#include "hero/pickups/pickup_item.h"

namespace game {

class PlayerAnimation;
class PlayerShooting;

// Hands the hero another gun, with the new-weapon clip.
class PickupGun final : public PickupItem {
 public:
  // Scene data.
  engine::Ref<engine::GameObject> weapon;
  // The gun's store item, read by gun drops to offer only owned guns.
  std::string storeID = "pistol";

  // Found on the hero at post-load.
  engine::Ref<PlayerShooting> playerShooting;
  engine::Ref<PlayerAnimation> playerAnimation;

 protected:
  void OnPostLoadSpecific() override;
  void PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* effect2Instance) override;
};

void RegisterPickupGunClass();

}  // namespace game
