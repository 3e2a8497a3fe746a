/*
 * Decides between a gun and coins when one of the base class's triggers fires. One roll settles
 * whether a gun is offered; the candidates are then the fixed pickup or what the kinds' lists
 * yield after filtering by store ownership, and one of them is spawned at random. The working
 * lists are members reused from drop to drop, so each is cleared before it is filled.
 */
#include "hero/drops/drop_gun.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/pickups/pickup_gun.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"
#include "levels/game_modes/game_mode_manager.h"
#include "store/catalogue/store.h"

namespace game {
namespace {

// The gun chance in Timebomb, whatever the scene says.
constexpr float kTimebombDropChance = 0.09f;

}  // namespace

DropGun::DropGun() {
  // Starting capacity, not a limit: one drop can gather up to nine candidates, one per kind.
  filteredDropObjects.reserve(6);
  scratchObjects.reserve(3);
  scratchObjects2.reserve(3);
}

void DropGun::Awake() {
  playerShooting = TaggedComponent<PlayerShooting>("Player");
  if (GameModeManager::GetGameMode() == GameModes::Timebomb) dropChance = kTimebombDropChance;
}

void DropGun::AddWeaponFromList(Templates& candidates, const Templates& kind, std::int32_t level,
                                const engine::GameObject* currentPickup) {
  // Shared by the calls for all kinds, so guns left from the previous kind must go first.
  scratchObjects.clear();
  for (const auto& entry : kind) {
    const engine::GameObject* templ = Live(entry);
    // Entries that are gone or carry no gun pickup are passed over like guns not owned.
    const PickupGun* gun = templ ? templ->GetComponent<PickupGun>() : nullptr;
    if (gun && Store::GetItemOwned(gun->storeID)) scratchObjects.push_back(entry);
  }
  if (scratchObjects.empty()) return;
  // Skips the whole kind, not just this gun: offering a lower one would be a step down.
  if (currentPickup && scratchObjects.back() == currentPickup) return;
  const auto last = static_cast<std::int32_t>(scratchObjects.size()) - 1;
  // The level indexes the owned guns, not the full list: with entries 0, 1 and 3 owned, last is 2,
  // so levels 2 and 3 both pick entry 3.
  candidates.push_back(scratchObjects[static_cast<std::size_t>(std::clamp(level, 0, last))]);
}

void DropGun::Drop() {
  if (GameModeManager::GetWeaponDrops()) {
    const float r = engine::Random::value();
    // The zero test matters for a roll of exactly 0, which would otherwise pass a chance of 0.
    if (r <= dropChance && dropChance != 0.0f) {
      const PlayerShooting* shooting = Live(playerShooting);
      const PlayerGun* gun = shooting ? shooting->CurrentGun() : nullptr;
      // Without a current gun, level 0 picks the first owned gun of each kind.
      const std::int32_t level = gun ? gun->level : 0;
      const engine::GameObject* currentPickup = gun ? Live(gun->pickUp) : nullptr;

      filteredDropObjects.clear();
      const engine::GameObject* definate = Live(definateWeaponPickup);
      // A hero already holding the fixed pickup is offered the kinds' lists instead.
      if (definate && definate != currentPickup) {
        filteredDropObjects.push_back(definateWeaponPickup);
      } else {
        for (const Templates* kind : {&dropRifles, &dropMachineGuns, &dropShotguns, &dropBazookas,
                                      &dropGrenadeLaunchers, &dropPistols, &dropSMGs, &dropSnipers, &dropSilenced})
          AddWeaponFromList(filteredDropObjects, *kind, level, currentPickup);
      }
      // The roll succeeded but no kind had a gun to offer: a single coin drops, whatever numCoins
      // says.
      if (filteredDropObjects.empty()) {
        if (const engine::GameObject* coin = Live(dropCoin)) DropItem::Drop(coin);
        return;
      }
      const int i = engine::Random::Range(0, static_cast<int>(filteredDropObjects.size()));
      DropItem::Drop(Live(filteredDropObjects[static_cast<std::size_t>(i)]));
      return;
    }
  }
  if (const engine::GameObject* coin = Live(dropCoin))
    for (std::int32_t k = 0; k < numCoins; ++k) DropItem::Drop(coin);
}

void RegisterDropGunClass() {
  using D = DropGun;
  engine::ClassDB::Class<D, DropItem>("DropGun")
      .Field("definateWeaponPickup", &D::definateWeaponPickup)
      .Field("dropRifles", &D::dropRifles)
      .Field("dropMachineGuns", &D::dropMachineGuns)
      .Field("dropShotguns", &D::dropShotguns)
      .Field("dropBazookas", &D::dropBazookas)
      .Field("dropPistols", &D::dropPistols)
      .Field("dropSMGs", &D::dropSMGs)
      .Field("dropGrenadeLaunchers", &D::dropGrenadeLaunchers)
      .Field("dropSnipers", &D::dropSnipers)
      .Field("dropSilenced", &D::dropSilenced)
      .Field("dropCoin", &D::dropCoin)
      .Field("numCoins", &D::numCoins)
      .Field("playerShooting", &D::playerShooting)
      .Field("filteredDropObjects", &D::filteredDropObjects)
      .Field("scratchObjects", &D::scratchObjects)
      .Field("scratchObjects2", &D::scratchObjects2);
}

}  // namespace game
