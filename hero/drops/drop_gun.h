#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "hero/drops/drop_item.h"

namespace game {

class PlayerShooting;

// Offers the hero a gun he owns, of his current gun's level, in the modes that allow weapon
// drops; coins otherwise, or when the roll fails.
class DropGun final : public DropItem {
 public:
  using Templates = std::vector<engine::Ref<engine::GameObject>>;

  // Scene data.
  // When set, the only gun this drop offers.
  engine::Ref<engine::GameObject> definateWeaponPickup;
  // Gun pickups of each kind, in order of level.
  Templates dropRifles;
  Templates dropMachineGuns;
  Templates dropShotguns;
  Templates dropBazookas;
  Templates dropPistols;
  Templates dropSMGs;
  Templates dropGrenadeLaunchers;
  Templates dropSnipers;
  Templates dropSilenced;
  engine::Ref<engine::GameObject> dropCoin;
  // Coins dropped when no gun roll is made or it fails.
  std::int32_t numCoins = 1;

  // The hero's, found when created.
  engine::Ref<PlayerShooting> playerShooting;
  // Working lists of one drop.
  Templates filteredDropObjects;
  Templates scratchObjects;
  Templates scratchObjects2;

  DropGun();

  void Drop() override;
  using DropItem::Drop;
  // Adds at most one owned gun of one kind's list: the one of the current gun's level (the last
  // owned one beyond it), none when the hero already holds the highest owned gun of the kind.
  void AddWeaponFromList(Templates& candidates, const Templates& kind, std::int32_t level,
                         const engine::GameObject* currentPickup);

  void Awake() override;
};

void RegisterDropGunClass();

}  // namespace game
