/*
 * Passes the coin's value to the CoinPickedUp component on the spawned collect effect.
 */
#include "hero/pickups/pickup_bonus_coin_single.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "hero/pickups/coin_picked_up.h"

namespace game {

void PickupBonusCoinSingle::PickedUpSpecific(engine::GameObject* effect1Instance,
                                             engine::GameObject* /*effect2Instance*/) {
  if (!effect1Instance) return;
  // The effect reads coinsValue only on arrival, so setting it after the spawn is early enough;
  // without that component nothing is passed on.
  if (auto* coin = effect1Instance->GetComponent<CoinPickedUp>()) coin->coinsValue = coinValue;
}

void RegisterPickupBonusCoinSingleClass() {
  engine::ClassDB::Class<PickupBonusCoinSingle, PickupItem>("PickupBonusCoinSingle")
      .Field("coinValue", &PickupBonusCoinSingle::coinValue);
}

}  // namespace game
