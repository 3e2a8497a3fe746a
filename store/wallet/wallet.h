#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"

namespace game {

class StoreItem;
class TagStreamReader;
class TagStreamWriter;

// The player's coins: earned and spent totals kept statically for the whole run, the balance
// their difference. The component on the persistent manager object supplies the coin sounds;
// granting, awarding, spending and saving do nothing while no live wallet exists.
class Wallet final : public engine::Behaviour {
 public:
  static constexpr std::string_view coinMintStoreItemId = "coin_mint";
  // 1 January 2015, 00:00 UTC, in ticks (engine::Time).
  static constexpr std::int64_t kDefaultDailyRewardTime = 635556672000000000;

  // The wallet record's tags in "store.save".
  static constexpr std::string_view ID_COINS = "ID_COINS";
  static constexpr std::string_view ID_COINS_SPENT = "ID_COINS_SPENT";
  static constexpr std::string_view ID_COIN_MINT = "ID_COIN_MINT";
  static constexpr std::string_view ID_DAILY_REWARD_TIME = "ID_DAILY_REWARD_TIME";
  static constexpr std::string_view ID_GAME_TIME_ELAPSED_SINCE_REWARDED_VIDEO =
      "ID_GAME_TIME_ELAPSED_SINCE_REWARDED_VIDEO";
  static constexpr std::string_view ID_AWARDS = "ID_AWARDS";
  static constexpr std::string_view ID_WALLET_END = "ID_WALLET_END";

  engine::Ref<engine::AudioClip> coinsSound;
  engine::Ref<engine::AudioClip> coinSound;
  engine::Ref<engine::AudioSource> audioSource;

  [[nodiscard]] static Wallet* walletInstance();
  [[nodiscard]] static std::int32_t coins();
  [[nodiscard]] static std::int32_t coinsSpent();
  [[nodiscard]] static std::int32_t coinMintValue();
  // When the last daily coin reward was paid, in ticks of UTC (engine::Time::UtcFromTicks).
  [[nodiscard]] static std::int64_t dailyRewardTime();
  static void SetDailyRewardTime(std::int64_t ticks);
  // Each passes the earned total (the set event after a loaded record passes the balance).
  [[nodiscard]] static engine::StaticEvent<std::int32_t>& onCoinsAdded();
  [[nodiscard]] static engine::StaticEvent<std::int32_t>& onCoinsSpent();
  [[nodiscard]] static engine::StaticEvent<std::int32_t>& onCoinsSet();

  // max(0, earned - spent), worked out in 64 bits and at most 2^31 - 1. The totals saturate
  // rather than wrap, as a save file may hold any values.
  [[nodiscard]] static std::int32_t GetCoins();
  static bool SpendCoins(std::int32_t cost);
  static void AddCoins(std::int32_t newCoins) { AddCoins(newCoins, true); }
  static void AddCoins(std::int32_t newCoins, bool playSound);
  static void AddCoin() { AddCoins(1, true); }
  static void AddCoinWithMint(std::int32_t initialValue) { AddCoinWithMint(initialValue, true); }
  static void AddCoinWithMint(std::int32_t initialValue, bool playSound);
  // Pays a named award once per save history.
  static void AwardCoins(std::string_view awardName, std::int32_t newCoins) { AwardCoins(awardName, newCoins, false); }
  static void AwardCoins(std::string_view awardName, std::int32_t newCoins, bool playSound);
  [[nodiscard]] static bool ClaimedAward(std::string_view awardName);
  [[nodiscard]] static std::vector<std::string>& GetClaimedAwards();
  static void SetClaimedAwards(const std::vector<std::string>& newAwards);
  static void SetCoins(std::int32_t newValue);
  static void SetCoinMintValue(std::int32_t newValue);
  // The coin-mint level, at least 2 while the coin-mint item is on trial.
  [[nodiscard]] static std::int32_t GetCoinMintValue();
  [[nodiscard]] static bool CoinMintTrialActivated();
  static void ActivateCoinMint(std::int32_t level);
  static void SaveWallet();

  // The wallet record, from "ID_COINS" to "ID_WALLET_END".
  static void Write(TagStreamWriter& writer);
  // Reads up to "ID_WALLET_END" (a merge keeps the larger totals and mint level and unites the
  // awards); false when the data broke off first, with what was read before kept.
  static bool Read(TagStreamReader& reader, bool mergeLoad);

  void Awake() override;
  void Start() override;
};

void RegisterWalletClass();

}  // namespace game
