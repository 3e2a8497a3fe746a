#pragma once

#include "engine/core/ref.h"
#include "hero/drops/drop_item.h"

namespace game {

class DropPowerUp;
class PlayerArmourController;

// Drops armour, with no chance roll, while the hero lacks some and the game mode allows armour
// drops; otherwise what its power-up drop chooses.
class DropArmour final : public DropItem {
 public:
  // Scene data: what drops instead of armour.
  engine::Ref<DropPowerUp> powerupDrop;
  // The hero's, found when created.
  engine::Ref<PlayerArmourController> armourController;

  void Drop() override;
  using DropItem::Drop;

  void Awake() override;
};

void RegisterDropArmourClass();

}  // namespace game
