#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "store/catalogue/store_item.h"

namespace game {

// The armory's catalogue: every StoreItem on the store's object and its active descendants, in
// hierarchy order, and the lookups by id. Every static query answers none, 0 or false without a
// live store.
class Store final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StoreItem>> storeItems;
  std::map<std::string, engine::Ref<StoreItem>, std::less<>> storeItemMap;
  bool debugSave = true;
  std::string saveFileName = "store.save";

  [[nodiscard]] static Store* storeManagerInstance();
  [[nodiscard]] static bool InstanceExists();
  // Raised when a load of the store's file has been worked off.
  [[nodiscard]] static engine::StaticEvent<>& onStoreDataLoaded();

  [[nodiscard]] static std::vector<StoreItem*> GetStoreItems();
  [[nodiscard]] static StoreItem* GetStoreItem(std::string_view itemId);
  // Logs an id that no item has and answers 0.
  [[nodiscard]] static std::int32_t GetItemQuantity(std::string_view itemId);
  [[nodiscard]] static bool GetItemOwned(std::string_view itemId);
  [[nodiscard]] static std::int32_t GetTotalOwned(StoreItem::Category category);
  static void Purchase(std::string_view itemID);

  void Awake() override;
};

void RegisterStoreClass();

}  // namespace game
