#include "store/catalogue/store.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "framework/pooling/live.h"

namespace game {
namespace {

engine::Ref<Store> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });
engine::StaticEvent<> g_onStoreDataLoaded;

}  // namespace

Store* Store::storeManagerInstance() { return Live(g_instance); }
bool Store::InstanceExists() { return storeManagerInstance() != nullptr; }
engine::StaticEvent<>& Store::onStoreDataLoaded() { return g_onStoreDataLoaded; }

std::vector<StoreItem*> Store::GetStoreItems() {
  std::vector<StoreItem*> items;
  if (const Store* store = storeManagerInstance())
    for (const engine::Ref<StoreItem>& ref : store->storeItems)
      if (StoreItem* item = Live(ref)) items.push_back(item);
  return items;
}

StoreItem* Store::GetStoreItem(std::string_view itemId) {
  const Store* store = storeManagerInstance();
  if (!store) return nullptr;
  const auto found = store->storeItemMap.find(itemId);
  return found == store->storeItemMap.end() ? nullptr : Live(found->second);
}

std::int32_t Store::GetItemQuantity(std::string_view itemId) {
  if (!storeManagerInstance()) return 0;
  const StoreItem* item = GetStoreItem(itemId);
  if (!item) {
    engine::Log::Error("Store.GetItemQuantity(): Item is not in the store, possible wrong ID defined. ID: {}", itemId);
    return 0;
  }
  return item->GetQuantity();
}

bool Store::GetItemOwned(std::string_view itemId) { return storeManagerInstance() && GetItemQuantity(itemId) > 0; }

std::int32_t Store::GetTotalOwned(StoreItem::Category category) {
  std::int32_t owned = 0;
  for (const StoreItem* item : GetStoreItems())
    if (item->category == category && item->GetOwned()) ++owned;
  return owned;
}

void Store::Purchase(std::string_view itemID) {
  if (!storeManagerInstance()) return;
  StoreItem* item = GetStoreItem(itemID);
  if (!item) {
    engine::Log::Error("Store: purchaseItemID does not exist in the store. {}", itemID);
    return;
  }
  item->StartPurchase();
}

void Store::Awake() {
  if (Store* live = storeManagerInstance(); live && live != this) {
    SetEnabled(false);
    gameObject()->world().Destroy(this);
    return;
  }
  g_instance = engine::Ref<Store>(this);
  std::vector<StoreItem*> items;
  gameObject()->GetComponentsInChildren(items);
  storeItems.assign(items.begin(), items.end());
  storeItemMap.clear();
  for (StoreItem* item : items) {
    if (!storeItemMap.emplace(item->storeItemID, item).second)
      engine::Log::Error("Store: Two items have the same storeItemID {}", item->storeItemID);
  }
}

void RegisterStoreClass() {
  engine::ClassDB::Class<Store, engine::Behaviour>("Store")
      .Field("debugSave", &Store::debugSave)
      .Field("saveFileName", &Store::saveFileName);
}

}  // namespace game
