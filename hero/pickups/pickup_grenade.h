#pragma once

#include "engine/core/ref.h"
#include "hero/pickups/pickup_item.h"

namespace game {

class PlayerMovement;
class PlayerShooting;
class PlayersGrenade;

// Hands the hero a grenade in place of his gun. A shot collects it only while he is in cover
// and holds no grenade; reaching the screen edge collects it whatever he does.
class PickupGrenade final : public PickupItem {
 public:
  // Found on the hero at post-load.
  engine::Ref<PlayerShooting> playerShooting;
  engine::Ref<PlayersGrenade> playersGrenade;
  engine::Ref<PlayerMovement> playerMovement;

  void PickedUp() override;
  using PickupItem::PickedUp;

 protected:
  void OnPostLoadSpecific() override;
  void PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* effect2Instance) override;
};

void RegisterPickupGrenadeClass();

}  // namespace game
