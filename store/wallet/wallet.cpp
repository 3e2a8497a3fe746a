/*
 * Keeps the coin totals, coin-mint level, claimed awards and daily reward time in one static
 * g_state, and saves them as tagged values. Spending raises coinsSpent and leaves the earned total
 * as it is; GetCoins works out what is left. AddCoins, SpendCoins and SetCoins change the state
 * first and raise their event last, so listeners read the new balance. Awake must register a
 * wallet before coins can be granted or spent, while Write, Read and the plain setters work
 * without one.
 */
#include "store/wallet/wallet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/adverts/ad_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"

namespace game {
namespace {

struct WalletState {
  engine::Ref<Wallet> instance;
  std::int32_t coins = 0;
  std::int32_t coinsSpent = 0;
  std::int32_t coinMintValue = 1;
  std::int64_t dailyRewardTime = Wallet::kDefaultDailyRewardTime;
  std::vector<std::string> awards;
  engine::Ref<StoreItem> coinMintStoreItem;
};

WalletState NewState() {
  WalletState state;
  // Room for 100 names up front; the list can still grow past that.
  state.awards.reserve(100);
  return state;
}

WalletState g_state = NewState();
// Replaces the whole state, the wallet handle and trial item included, so nothing carries over
// from one world to the next. The three events are separate statics and are not touched here.
engine::ResetOnWorld reset([] { g_state = NewState(); });
engine::StaticEvent<std::int32_t> g_onCoinsAdded;
engine::StaticEvent<std::int32_t> g_onCoinsSpent;
engine::StaticEvent<std::int32_t> g_onCoinsSet;

Wallet* Live() { return game::Live(g_state.instance); }

// Clamps instead of wrapping: 2147483647 + 5 gives 2147483647. Callers must widen to 64 bits
// before they add or multiply, or the overflow would happen before this clamp sees the value.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Wallet* Wallet::walletInstance() { return Live(); }
std::int32_t Wallet::coins() { return g_state.coins; }
std::int32_t Wallet::coinsSpent() { return g_state.coinsSpent; }
std::int32_t Wallet::coinMintValue() { return g_state.coinMintValue; }
std::int64_t Wallet::dailyRewardTime() { return g_state.dailyRewardTime; }
void Wallet::SetDailyRewardTime(std::int64_t ticks) { g_state.dailyRewardTime = ticks; }
engine::StaticEvent<std::int32_t>& Wallet::onCoinsAdded() { return g_onCoinsAdded; }
engine::StaticEvent<std::int32_t>& Wallet::onCoinsSpent() { return g_onCoinsSpent; }
engine::StaticEvent<std::int32_t>& Wallet::onCoinsSet() { return g_onCoinsSet; }

std::int32_t Wallet::GetCoins() {
  return Saturated(std::max<std::int64_t>(0, std::int64_t{g_state.coins} - g_state.coinsSpent));
}

bool Wallet::SpendCoins(std::int32_t cost) {
  // With 100 earned and 30 spent the balance is 70: a cost of 50 raises coinsSpent to 80 and
  // leaves 20, while a cost of 71 is refused and changes nothing.
  if (!Live() || GetCoins() < cost) return false;
  g_state.coinsSpent = Saturated(std::int64_t{g_state.coinsSpent} + cost);
  InGameAchievementManager::ReportAchievement("big_spender", cost);
  g_onCoinsSpent.Invoke(g_state.coins);
  return true;
}

void Wallet::AddCoins(std::int32_t newCoins, bool playSound) {
  Wallet* wallet = Live();
  if (!wallet) return;
  if (newCoins > 0 && playSound) {
    if (engine::AudioSource* source = game::Live(wallet->audioSource)) {
      // A coin-mint level below 1 (bad save data) counts as 1 rather than dividing by zero.
      const std::int32_t mint = std::max(g_state.coinMintValue, 1);
      source->Stop();
      // Whole division tells one coin from several: at mint level 2, 2 coins give 1 and the
      // single-coin clip, 10 give 5 and the other clip.
      source->clip = newCoins / mint == 1 ? wallet->coinSound : wallet->coinsSound;
      source->Play();
    }
  }
  g_state.coins = Saturated(std::int64_t{g_state.coins} + newCoins);
  // The achievement gets the balance, but the event below gets the earned total.
  InGameAchievementManager::ReportAchievement("money_bags", GetCoins());
  g_onCoinsAdded.Invoke(g_state.coins);
}

void Wallet::AddCoinWithMint(std::int32_t initialValue, bool playSound) {
  if (Live()) AddCoins(Saturated(std::int64_t{initialValue} * GetCoinMintValue()), playSound);
}

void Wallet::AwardCoins(std::string_view awardName, std::int32_t newCoins, bool playSound) {
  if (!Live() || ClaimedAward(awardName)) return;
  // The name is listed before the coins are paid, so a listener to the added event already sees
  // the award as claimed.
  g_state.awards.emplace_back(awardName);
  AddCoins(newCoins, playSound);
}

bool Wallet::ClaimedAward(std::string_view awardName) {
  return std::find(g_state.awards.begin(), g_state.awards.end(), awardName) != g_state.awards.end();
}

// Hands out the live list: a change made through the reference changes the claimed awards.
std::vector<std::string>& Wallet::GetClaimedAwards() { return g_state.awards; }

void Wallet::SetClaimedAwards(const std::vector<std::string>& newAwards) { g_state.awards = newAwards; }

void Wallet::SetCoins(std::int32_t newValue) {
  // Replaces the earned total only: with 20 spent, setting 50 leaves a balance of 30, while the
  // event passes 50.
  g_state.coins = newValue;
  g_onCoinsSet.Invoke(newValue);
}

void Wallet::SetCoinMintValue(std::int32_t newValue) { g_state.coinMintValue = newValue; }

std::int32_t Wallet::GetCoinMintValue() {
  // A trial lifts the level to 2 but never lowers it, so a stored 3 stays 3. Outside a trial 1 is
  // the floor, so a stored 0 cannot wipe out the product in AddCoinWithMint.
  return std::max(g_state.coinMintValue, CoinMintTrialActivated() ? 2 : 1);
}

bool Wallet::CoinMintTrialActivated() {
  const StoreItem* item = game::Live(g_state.coinMintStoreItem);
  return item && item->OnTrial();
}

void Wallet::ActivateCoinMint(std::int32_t level) {
  // Level n is stored as n + 1, and only upwards: with 1 stored, level 1 gives 2, and a second
  // call with level 1 changes nothing.
  if (level >= g_state.coinMintValue) g_state.coinMintValue = Saturated(std::int64_t{level} + 1);
}

void Wallet::SaveWallet() {
  if (Live()) SaveGameManager::Trigger(SaveGameManager::onSaveStoreEvent(), true);
}

// Each value follows its tag in the type that Read expects, so the two must change together. The
// end tag tells Read where the record stops.
void Wallet::Write(TagStreamWriter& writer) {
  writer.WriteString(ID_COINS);
  writer.WriteInt32(g_state.coins);
  writer.WriteString(ID_COINS_SPENT);
  writer.WriteInt32(g_state.coinsSpent);
  writer.WriteString(ID_COIN_MINT);
  writer.WriteInt32(g_state.coinMintValue);
  writer.WriteString(ID_DAILY_REWARD_TIME);
  writer.WriteInt64(g_state.dailyRewardTime);
  writer.WriteString(ID_GAME_TIME_ELAPSED_SINCE_REWARDED_VIDEO);
  writer.WriteDouble(AdManager::interstitialAdBlockTimer());
  writer.WriteString(ID_AWARDS);
  writer.WriteInt32(static_cast<std::int32_t>(g_state.awards.size()));
  for (const std::string& award : g_state.awards) writer.WriteString(award);
  writer.WriteString(ID_WALLET_END);
}

bool Wallet::Read(TagStreamReader& reader, bool mergeLoad) {
  bool totalRead = false;
  std::string tag;
  while (reader.ReadString(&tag)) {
    if (tag == ID_COINS || tag == ID_COINS_SPENT) {
      // A failed read leaves the loop, so the method returns false without the final clamp and
      // event.
      if (!reader.ReadInt32Into(tag == ID_COINS ? &g_state.coins : &g_state.coinsSpent, mergeLoad)) break;
      totalRead = true;
    } else if (tag == ID_COIN_MINT) {
      if (!reader.ReadInt32Into(&g_state.coinMintValue, mergeLoad)) break;
    } else if (tag == ID_DAILY_REWARD_TIME) {
      std::int64_t ticks = 0;
      if (!reader.ReadInt64(&ticks)) break;
      // Later date arithmetic must not overflow on a value no clock can hold.
      if (!engine::Time::UtcFromTicks(ticks)) {
        engine::Log::Warning("Wallet.Read(): the daily reward time {} is no date; read as 1 January 2015", ticks);
        ticks = kDefaultDailyRewardTime;
      }
      // Unlike the totals, the time is taken as loaded even in a merge.
      g_state.dailyRewardTime = ticks;
    } else if (tag == ID_GAME_TIME_ELAPSED_SINCE_REWARDED_VIDEO) {
      double seconds = 0.0;
      if (!reader.ReadDouble(&seconds)) break;
      // Narrowed inside the float range: a wider value does not convert.
      const double limit = std::numeric_limits<float>::max();
      // NaN fails both comparisons and would pass through std::clamp unchanged, so it is replaced
      // by 0 first.
      AdManager::SetInterstitialAdBlockTimer(static_cast<float>(std::isnan(seconds) ? 0.0 : std::clamp(seconds, -limit, limit)));
      AdManager::ResetAdBlockTimer();
    } else if (tag == ID_AWARDS) {
      // The count is checked against the bytes left (each name takes at least its length byte)
      // before the list is touched, so a damaged count leaves the claimed awards as they were.
      std::int32_t count = 0;
      if (!reader.ReadCount(&count, 1)) break;
      if (!mergeLoad) g_state.awards.clear();
      std::string award;
      // Names already listed are skipped, which unites the lists in a merge and also drops
      // duplicates within the record.
      for (std::int32_t i = 0; i < count && reader.ReadString(&award); ++i)
        if (!ClaimedAward(award)) g_state.awards.push_back(award);
      // The loop above also ends when a name cannot be read, so the reader is asked which it was;
      // names read before that stay listed.
      if (reader.failed()) break;
    } else if (tag == ID_WALLET_END) {
      if (totalRead) {
        // Loaded totals may show more spent than earned: 50 and 90 become 50 and 50. Without this,
        // the next 40 coins added would not show in the balance.
        g_state.coinsSpent = std::min(g_state.coinsSpent, g_state.coins);
        g_onCoinsSet.Invoke(GetCoins());
      }
      return true;
    }
  }
  return false;
}

void Wallet::Awake() {
  if (Wallet* live = Live(); live && live != this) {
    gameObject()->world().Destroy(this);
    return;
  }
  g_state.instance = engine::Ref<Wallet>(this);
}

// Keeps a handle to the coin-mint item for CoinMintTrialActivated; until this has run, no trial
// counts.
void Wallet::Start() { g_state.coinMintStoreItem = engine::Ref<StoreItem>(Store::GetStoreItem(coinMintStoreItemId)); }

void RegisterWalletClass() {
  engine::ClassDB::Class<Wallet, engine::Behaviour>("Wallet")
      .Field("coinsSound", &Wallet::coinsSound)
      .Field("coinSound", &Wallet::coinSound)
      .Field("audioSource", &Wallet::audioSource);
}

}  // namespace game
