/*
 * Starts a coin burst on the collect effect that the base has just spawned.
 */
#include "hero/pickups/pickup_bonus_coins.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "hero/pickups/bonus_coins_reward_callout.h"

namespace game {

void PickupBonusCoins::PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* /*effect2Instance*/) {
  if (!effect1Instance) return;
  if (auto* callout = effect1Instance->GetComponent<BonusCoinsRewardCallout>()) {
    // The amount and the mint flag are handed over before Spawn starts the burst. Without an
    // effect or a callout on it, no burst starts.
    callout->Initialise(coins, useCointMint);
    callout->Spawn();
  }
}

void RegisterPickupBonusCoinsClass() {
  using P = PickupBonusCoins;
  engine::ClassDB::Class<P, PickupItem>("PickupBonusCoins")
      .Field("coins", &P::coins)
      .Field("useCointMint", &P::useCointMint);
}

}  // namespace game
