/*
 * Collects store items into separate first-in, first-out queues by kind of notification and drops
 * the affordable ones when they may be out of date. The Show methods append to the queues. From
 * Start until OnDestroy the manager listens to the wallet's and the store's events, and either one
 * empties the affordable queue while the other queues stay as they are.
 */
#include "progression/achievements/notification_manager.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "framework/utilities/live.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/wallet/wallet.h"

namespace game {
namespace {

engine::Ref<NotificationManager> g_instance;
const engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

NotificationManager* NotificationManager::GetInstance() { return Live(g_instance); }

void NotificationManager::ShowNotification(StoreItem* storeItem) { affordableStoreItems.emplace_back(storeItem); }
void NotificationManager::ShowUnlockedNotification(StoreItem* storeItem) { unlockedStoreItems.emplace_back(storeItem); }
void NotificationManager::ShowTrialStartedNotification(StoreItem* storeItem) {
  trialStartedNotification.emplace_back(storeItem);
}
void NotificationManager::ShowTrialEndedNotification(StoreItem* storeItem) {
  trialEndedNotification.emplace_back(storeItem);
}
void NotificationManager::ShowAdWatchTrialNotification(StoreItem* storeItem) {
  adWatchNotification.emplace_back(storeItem);
}

float NotificationManager::GetDisplayTimeLeft() const { return 0.0f; }

void NotificationManager::ClearAffordableItems() { affordableStoreItems.clear(); }

// The amount does not matter: a spend of 1 coin clears the queue just like a spend of 1000, since
// any spend can make a queued item unaffordable.
void NotificationManager::CoinsSpent(std::int32_t /*coins*/) { ClearAffordableItems(); }

// Overwrites the reference without a check, so a second manager takes over from the first.
void NotificationManager::Awake() { g_instance = engine::Ref<NotificationManager>(this); }

void NotificationManager::Start() {
  Wallet::onCoinsSpent().Add(this, &NotificationManager::CoinsSpent);
  Store::onStoreDataLoaded().Add(this, &NotificationManager::ClearAffordableItems);
}

// Pairs with Start. The handlers are bound to this object, so they must be gone before it is, or a
// later event would call into a destroyed manager.
void NotificationManager::OnDestroy() {
  Wallet::onCoinsSpent().RemoveAll(this);
  Store::onStoreDataLoaded().RemoveAll(this);
}

void RegisterNotificationManagerClass() {
  using N = NotificationManager;
  engine::ClassDB::Class<N, engine::Behaviour>("NotificationManager")
      .Method("ClearAffordableItems", &N::ClearAffordableItems)
      .Method("CoinsSpent", &N::CoinsSpent);
}

}  // namespace game
