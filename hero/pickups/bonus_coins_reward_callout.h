#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "levels/level_objects/spawn_object.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

// Shows a coin total and bursts it into single-coin pickups, each worth a share, that collect
// themselves one after the other. The shares always add up to the total shown.
class BonusCoinsRewardCallout final : public SpawnObject {
 public:
  // Scene data.
  engine::Ref<engine::TextMesh> coinValueText;
  // Coins to spawn without the coin mint.
  std::int32_t maxCount = 0;

  // State.
  std::int32_t coins = 0;
  bool useCoinMint = false;
  // The total shown and paid out.
  std::int32_t usedCoinValue = 0;
  std::int32_t valuePerSpawnedCoin = 0;
  // Added to the first coin handled.
  std::int32_t leftOverCoins = 0;
  bool first = true;
  // Coins handled so far: the index of the next one.
  std::int32_t coinCount = 0;

  // Splits `_coins` (times the coin mint with `_useCoinMint`) over the coins and starts a new run.
  void Initialise(std::int32_t _coins, bool _useCoinMint);
  engine::GameObject* Spawn() override;
  // The same run, its coins spawned at `coinSpawn` from now on (the end-of-level tally's coin spot).
  engine::GameObject* Spawn(engine::Transform* coinSpawn);
};

void RegisterBonusCoinsRewardCalloutClass();

}  // namespace game
