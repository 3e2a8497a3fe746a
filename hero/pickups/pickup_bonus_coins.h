#pragma once

#include <cstdint>

#include "hero/pickups/pickup_item.h"

namespace game {

// A coin burst: its collect effect is a coin callout that splits `coins` over single coins.
class PickupBonusCoins final : public PickupItem {
 public:
  // Scene data.
  std::int32_t coins = 0;
  bool useCointMint = true;

 protected:
  void PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* effect2Instance) override;
};

void RegisterPickupBonusCoinsClass();

}  // namespace game
