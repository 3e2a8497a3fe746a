#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "hero/drops/drop_item.h"

namespace game {

class ConsumableItemHUDButton;

// Drops one of several power-ups by weighted chance; coins come in multiples of the coin mint and
// may collect themselves one after the other. An air strike that cannot be used now is passed
// over.
class DropPowerUp final : public DropItem {
 public:
  // One weighted choice.
  struct PowerUpDropChance {
    engine::Ref<engine::GameObject> powerUp;
    // The entry's share of the 0..1 roll.
    float chance = 0.0f;
    // Copies dropped.
    std::int32_t quantity = 1;
  };

  // Scene data.
  std::string airStrikeTag = "AirStrikeButton";
  engine::Ref<engine::GameObject> airStrike;
  std::vector<PowerUpDropChance> powerUps;
  engine::Ref<engine::GameObject> coin;
  bool useCoinMint = true;

  // The air-strike button, found at post-load.
  engine::Ref<ConsumableItemHUDButton> hudButton;

  void Drop() override;
  using DropItem::Drop;
  void OnPostLoad();

  void Awake() override;
  void OnDestroy() override;
};

void RegisterDropPowerUpClass();

}  // namespace game
