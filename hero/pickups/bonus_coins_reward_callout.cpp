#include "hero/pickups/bonus_coins_reward_callout.h"

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/live.h"
#include "hero/pickups/first_frame.h"
#include "hero/pickups/pickup_bonus_coin_single.h"
#include "store/wallet/wallet.h"

namespace game {
namespace {

const engine::Name kAutoPickup("AutoPickup");

}  // namespace

void BonusCoinsRewardCallout::Initialise(std::int32_t _coins, bool _useCoinMint) {
  // A new callout's first frame resets the spawn run; it must come before this one is set up,
  // as the pool's "Start" does for a reused callout.
  RunFirstFrameNowIfDue(*this);
  coinCount = 0;
  useCoinMint = _useCoinMint;
  coins = _coins;
  first = true;
  count = maxCount;
  std::int32_t total = coins;
  if (useCoinMint) {
    const std::int32_t mint = Wallet::GetCoinMintValue();
    total = mint * coins;
    count = mint * maxCount;
  }
  if (total < 0) {
    engine::Log::Warning("BonusCoinsRewardCallout.Initialise(): a total of {} coins; nothing is paid out.", total);
    total = 0;
  }
  usedCoinValue = total;
  valuePerSpawnedCoin = count != 0 ? total / count : 0;
  leftOverCoins = count != 0 ? total % count : total;
  if (valuePerSpawnedCoin == 0) {
    // Fewer coins than slots: one coin per unit, so the coins carry exactly the total.
    count = total;
    valuePerSpawnedCoin = 1;
    leftOverCoins = 0;
  }
  // Each use is a run of its own, also for a callout used again without a hand-out.
  spawnedCount = 0;
  spawnNext = 0.0f;
  if (engine::TextMesh* text = Live(coinValueText)) text->text = "r" + std::to_string(usedCoinValue);
}

engine::GameObject* BonusCoinsRewardCallout::Spawn() {
  // Nothing to pay: no coin, rather than one worth a coin made of nothing.
  if (count <= 0) return nullptr;
  engine::GameObject* spawned = SpawnObject::Spawn();
  if (!spawned) return nullptr;
  if (auto* single = spawned->GetComponent<PickupBonusCoinSingle>()) {
    single->coinValue = first ? valuePerSpawnedCoin + leftOverCoins : valuePerSpawnedCoin;
    first = false;
  }
  spawned->SendMessage(kAutoPickup, engine::Value(coinCount), engine::SendMessageOptions::DontRequireReceiver);
  coinCount += 1;
  return spawned;
}

engine::GameObject* BonusCoinsRewardCallout::Spawn(engine::Transform* coinSpawn) {
  spawnTransform = coinSpawn;
  return Spawn();
}

void RegisterBonusCoinsRewardCalloutClass() {
  using B = BonusCoinsRewardCallout;
  engine::ClassDB::Class<B, SpawnObject>("BonusCoinsRewardCallout")
      .Field("coinValueText", &B::coinValueText)
      .Field("coins", &B::coins)
      .Field("maxCount", &B::maxCount)
      .Field("useCoinMint", &B::useCoinMint)
      .Field("usedCoinValue", &B::usedCoinValue)
      .Field("valuePerSpawnedCoin", &B::valuePerSpawnedCoin)
      .Field("leftOverCoins", &B::leftOverCoins)
      .Field("first", &B::first)
      .Field("coinCount", &B::coinCount)
      .Method("Initialise", &B::Initialise);
}

}  // namespace game
