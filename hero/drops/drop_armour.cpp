/*
 * Overrides the base drop decision with a check of the hero's armour and the game mode, then
 * either spawns its own first template or hands the decision to the power-up drop.
 */
#include "hero/drops/drop_armour.h"

#include "engine/core/class_db.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/drops/drop_power_up.h"
#include "hero/player/player_armour_controller.h"
#include "levels/game_modes/game_mode_manager.h"

namespace game {

void DropArmour::Awake() {
  armourController = TaggedComponent<PlayerArmourController>("Player");
  // The fallback spawns from its own offset, so its scene value is overwritten with this one's.
  if (DropPowerUp* fallback = Live(powerupDrop)) fallback->dropOffset = dropOffset;
}

void DropArmour::Drop() {
  // Without a live armour controller the hero counts as lacking armour.
  const PlayerArmourController* armour = Live(armourController);
  if ((armour && armour->FullArmour()) || !GameModeManager::GetEnableArmourDrops()) {
    if (DropPowerUp* fallback = Live(powerupDrop)) fallback->Drop();
    return;
  }
  if (!dropObjects.empty()) DropItem::Drop(Live(dropObjects.front()));
}

void RegisterDropArmourClass() {
  using D = DropArmour;
  engine::ClassDB::Class<D, DropItem>("DropArmour")
      .Field("powerupDrop", &D::powerupDrop)
      .Field("armourController", &D::armourController);
}

}  // namespace game
