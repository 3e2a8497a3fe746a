/*
 * Registers the pickup classes and their coin effects with the class database through one call.
 */
#include "hero/pickups/register_pickup_types.h"

#include "hero/pickups/bonus_coins_reward_callout.h"
#include "hero/pickups/coin_picked_up.h"
#include "hero/pickups/coin_spawn.h"
#include "hero/pickups/pickup_armour.h"
#include "hero/pickups/pickup_bonus_coin_single.h"
#include "hero/pickups/pickup_bonus_coins.h"
#include "hero/pickups/pickup_grenade.h"
#include "hero/pickups/pickup_gun.h"
#include "hero/pickups/pickup_item.h"

namespace game {

void RegisterPickupTypes() {
  // The base goes first: the five classes registered after it name PickupItem as their base. The
  // three after those do not depend on it.
  RegisterPickupItemClass();
  RegisterPickupArmourClass();
  RegisterPickupBonusCoinsClass();
  RegisterPickupBonusCoinSingleClass();
  RegisterPickupGrenadeClass();
  RegisterPickupGunClass();
  RegisterCoinPickedUpClass();
  RegisterCoinSpawnClass();
  RegisterBonusCoinsRewardCalloutClass();
}

}  // namespace game
