#include "store/wallet/wallet.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/pooling/live.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"

namespace game {
namespace {

struct WalletState {
  engine::Ref<Wallet> instance;
  std::int32_t coins = 0;
  std::int32_t coinsSpent = 0;
  std::int32_t coinMintValue = 1;
  std::vector<std::string> awards;
  engine::Ref<StoreItem> coinMintStoreItem;
};

WalletState NewState() {
  WalletState state;
  state.awards.reserve(100);
  return state;
}

WalletState g_state = NewState();
engine::ResetOnWorld reset([] { g_state = NewState(); });
engine::StaticEvent<std::int32_t> g_onCoinsAdded;
engine::StaticEvent<std::int32_t> g_onCoinsSpent;
engine::StaticEvent<std::int32_t> g_onCoinsSet;

Wallet* Live() { return game::Live(g_state.instance); }

}  // namespace

Wallet* Wallet::walletInstance() { return Live(); }
std::int32_t Wallet::coins() { return g_state.coins; }
std::int32_t Wallet::coinsSpent() { return g_state.coinsSpent; }
std::int32_t Wallet::coinMintValue() { return g_state.coinMintValue; }
engine::StaticEvent<std::int32_t>& Wallet::onCoinsAdded() { return g_onCoinsAdded; }
engine::StaticEvent<std::int32_t>& Wallet::onCoinsSpent() { return g_onCoinsSpent; }
engine::StaticEvent<std::int32_t>& Wallet::onCoinsSet() { return g_onCoinsSet; }

std::int32_t Wallet::GetCoins() { return std::max(0, g_state.coins - g_state.coinsSpent); }

bool Wallet::SpendCoins(std::int32_t cost) {
  if (!Live() || GetCoins() < cost) return false;
  g_state.coinsSpent += cost;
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
      source->clip = newCoins / mint == 1 ? wallet->coinSound : wallet->coinsSound;
      source->Play();
    }
  }
  g_state.coins += newCoins;
  InGameAchievementManager::ReportAchievement("money_bags", GetCoins());
  g_onCoinsAdded.Invoke(g_state.coins);
}

void Wallet::AddCoinWithMint(std::int32_t initialValue, bool playSound) {
  if (Live()) AddCoins(initialValue * GetCoinMintValue(), playSound);
}

void Wallet::AwardCoins(std::string_view awardName, std::int32_t newCoins, bool playSound) {
  if (!Live() || ClaimedAward(awardName)) return;
  g_state.awards.emplace_back(awardName);
  AddCoins(newCoins, playSound);
}

bool Wallet::ClaimedAward(std::string_view awardName) {
  return std::find(g_state.awards.begin(), g_state.awards.end(), awardName) != g_state.awards.end();
}

std::vector<std::string>& Wallet::GetClaimedAwards() { return g_state.awards; }

void Wallet::SetClaimedAwards(const std::vector<std::string>& newAwards) { g_state.awards = newAwards; }

void Wallet::SetCoins(std::int32_t newValue) {
  g_state.coins = newValue;
  g_onCoinsSet.Invoke(newValue);
}

void Wallet::SetCoinMintValue(std::int32_t newValue) { g_state.coinMintValue = newValue; }

std::int32_t Wallet::GetCoinMintValue() {
  return std::max(g_state.coinMintValue, CoinMintTrialActivated() ? 2 : 1);
}

bool Wallet::CoinMintTrialActivated() {
  const StoreItem* item = game::Live(g_state.coinMintStoreItem);
  return item && item->OnTrial();
}

void Wallet::ActivateCoinMint(std::int32_t level) {
  if (level >= g_state.coinMintValue) g_state.coinMintValue = level + 1;
}

void Wallet::SaveWallet() {
  if (Live()) SaveGameManager::Trigger(SaveGameManager::onSaveStoreEvent(), true);
}

void Wallet::Awake() {
  if (Wallet* live = Live(); live && live != this) {
    gameObject()->world().Destroy(this);
    return;
  }
  g_state.instance = engine::Ref<Wallet>(this);
}

void Wallet::Start() { g_state.coinMintStoreItem = engine::Ref<StoreItem>(Store::GetStoreItem(coinMintStoreItemId)); }

void RegisterWalletClass() {
  engine::ClassDB::Class<Wallet, engine::Behaviour>("Wallet")
      .Field("coinsSound", &Wallet::coinsSound)
      .Field("coinSound", &Wallet::coinSound)
      .Field("audioSource", &Wallet::audioSource);
}

}  // namespace game
