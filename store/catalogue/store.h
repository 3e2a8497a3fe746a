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

class TagStreamReader;

// The armory's catalogue: every StoreItem on the store's object and its active descendants, in
// hierarchy order, and the lookups by id. Every static query answers none, 0 or false without a
// live store.
class Store final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StoreItem>> storeItems;
  std::map<std::string, engine::Ref<StoreItem>, std::less<>> storeItemMap;
  // The payload's tags in "store.save".
  static constexpr std::string_view ID_STORE_ITEM_ID = "ID_STORE_ITEM_ID";
  static constexpr std::string_view ID_WALLET = "ID_WALLET";
  static constexpr std::string_view ID_STORE_END = "ID_STORE_END";
  static constexpr std::string_view ID_REAL_WORLD_PURCHASE_MADE = "ID_REAL_WORLD_PURCHASE_MADE";

  bool debugSave = true;
  std::string saveFileName = "store.save";
  // The CRC of the payload last saved or read: a file that carries it is not read again.
  std::uint64_t loadedCRC = 0;

  [[nodiscard]] static Store* storeManagerInstance();
  [[nodiscard]] static bool InstanceExists();
  // Raised when a load of the store's file has been worked off.
  [[nodiscard]] static engine::StaticEvent<>& onStoreDataLoaded();
  // Carried by "store.save": read from the file and written back; nothing here sets it.
  [[nodiscard]] static bool realWorldPurchaseMade();
  static void SetRealWorldPurchaseMade(bool made);

  [[nodiscard]] static std::vector<StoreItem*> GetStoreItems();
  [[nodiscard]] static StoreItem* GetStoreItem(std::string_view itemId);
  // Logs an id that no item has and answers 0.
  [[nodiscard]] static std::int32_t GetItemQuantity(std::string_view itemId);
  [[nodiscard]] static bool GetItemOwned(std::string_view itemId);
  [[nodiscard]] static std::int32_t GetTotalOwned(StoreItem::Category category);
  static void Purchase(std::string_view itemID);

  // The save handlers; their arguments are not used.
  void Save(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed);
  void Load(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed);
  void LoadMerge(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed);
  // Reads "store.save" over the catalogue and the wallet; a merge never lowers a counter, a total
  // or the coin-mint level and leaves the equipment alone.
  void LoadMerge(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed, bool mergeLoad);
  // Deletes the preference keys "STORE" and "STORE_CRC" (the file stays).
  void DeleteSaveData(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed);
  // The payload "store.save" holds, without its container. An id that an earlier item already has
  // is written once: a second record would be read into the first item over its own.
  [[nodiscard]] std::vector<std::uint8_t> WritePayload() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Runs the store's tag loop; false when the data broke off before its end.
  bool ReadPayload(TagStreamReader& reader, bool mergeLoad);

  bool registered_ = false;
};

void RegisterStoreClass();

}  // namespace game
