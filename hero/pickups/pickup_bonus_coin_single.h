#pragma once

#include <cstdint>

#include "hero/pickups/pickup_item.h"

namespace game {

// One coin: its collect effect carries the coin's value to the wallet.
class PickupBonusCoinSingle final : public PickupItem {
 public:
  // Scene data; a burst sets each coin's share.
  std::int32_t coinValue = 0;

 protected:
  void PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* effect2Instance) override;
};

void RegisterPickupBonusCoinSingleClass();

}  // namespace game
