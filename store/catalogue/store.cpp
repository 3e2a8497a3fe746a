/*
 * Runs the shop's item list and its save file. Awake makes the first Store the live one and
 * indexes the StoreItems below its object; the static queries then work on that store. Start hooks
 * loading and saving to the save manager's events, and OnDestroy unhooks them. Saving writes
 * wallet, items and the purchase flag as tagged records with a checksum; loading checks the
 * checksum, reads the tags back and announces the result. The checksum last seen is remembered, so
 * the same data isn't applied twice.
 */
#include "store/catalogue/store.h"

#include <algorithm>
#include <optional>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "framework/build_config/debug_configs.h"
#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"
#include "framework/utilities/live.h"
#include "store/wallet/wallet.h"

namespace game {
namespace {

engine::Ref<Store> g_instance;
bool g_realWorldPurchaseMade = false;
engine::ResetOnWorld reset([] {
  g_instance.Reset();
  g_realWorldPurchaseMade = false;
});
engine::StaticEvent<> g_onStoreDataLoaded;

// The save events a store writes its file on.
std::vector<SaveGameManager::SaveEvent*> SaveEvents() {
  // Start and OnDestroy both walk this list, so an event added here is hooked and unhooked alike.
  return {&SaveGameManager::onStoreItemPurchasedEvent(), &SaveGameManager::onAchievementCompletedEvent(),
          &SaveGameManager::onSaveStoreEvent(), &SaveGameManager::onLevelEndedEvent()};
}

}  // namespace

// Answers null once the store is destroyed, which is why the static queries test it first.
Store* Store::storeManagerInstance() { return Live(g_instance); }
bool Store::InstanceExists() { return storeManagerInstance() != nullptr; }
engine::StaticEvent<>& Store::onStoreDataLoaded() { return g_onStoreDataLoaded; }
bool Store::realWorldPurchaseMade() { return g_realWorldPurchaseMade; }
void Store::SetRealWorldPurchaseMade(bool made) { g_realWorldPurchaseMade = made; }

// Destroyed items are left out, so the result can be shorter than the store's own list. Empty
// without a store.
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

// No store gives a silent 0, an unknown ID gives 0 with an error in the log.
std::int32_t Store::GetItemQuantity(std::string_view itemId) {
  if (!storeManagerInstance()) return 0;
  const StoreItem* item = GetStoreItem(itemId);
  if (!item) {
    engine::Log::Error("Store.GetItemQuantity(): Item is not in the store, possible wrong ID defined. ID: {}", itemId);
    return 0;
  }
  return item->GetQuantity();
}

// Asks through the quantity, so an unknown ID is logged here too.
bool Store::GetItemOwned(std::string_view itemId) { return storeManagerInstance() && GetItemQuantity(itemId) > 0; }

// Counts items, not units: an owned item adds one however large its quantity is.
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
  // The purchase itself is the item's work; the store just finds it.
  item->StartPurchase();
}

// A second store must not replace the first: it switches itself off and removes its component, not
// its object, before it touches the shared reference. It never gets a list of items.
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
    // The first item with an ID keeps the entry. A second one stays in storeItems, but lookups by
    // ID don't reach it.
    if (!storeItemMap.emplace(item->storeItemID, item).second)
      engine::Log::Error("Store: Two items have the same storeItemID {}", item->storeItemID);
  }
}

void Store::Start() {
  // Lets just the live store register, and just once, so one event can't save the file twice.
  if (storeManagerInstance() != this || registered_) return;
  if (DebugConfigs::TestResetSaveBuild())
    SaveGameManager::Trigger([this](const std::string& p, const std::string& d, bool a) { DeleteSaveData(p, d, a); },
                             false);
  registered_ = true;
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), this, &Store::Load);
  // Cloud events are kept by file name, so this store hears only about its own document. They lead
  // to the merging load, the awake event to the plain one.
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncDocumentEvent(), saveFileName, this,
                                      [this](const std::string& p, const std::string& d, bool a) { LoadMerge(p, d, a); });
  for (SaveGameManager::SaveEvent* event : SaveEvents()) SaveGameManager::RegistrationHelper(*event, this, &Store::Save);
}

void Store::OnDestroy() {
  // A rejected duplicate never registered, so it has nothing to remove.
  if (!registered_) return;
  SaveGameManager::onAwakeEvent().RemoveAll(this);
  auto& documents = SaveGameManager::onCloudSyncDocumentEvent();
  // Finds the entry by the same name Start used, so saveFileName must not change in between.
  if (auto it = documents.find(saveFileName); it != documents.end()) it->second.RemoveAll(this);
  for (SaveGameManager::SaveEvent* event : SaveEvents()) event->RemoveAll(this);
}

void Store::DeleteSaveData(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                           bool /*playerIDAuthenticed*/) {
  if (debugSave) engine::Log::Info("Store.DeleteSaveData(): deleting key STORE and crc key STORE_CRC");
  engine::PreferenceStore::Instance().DeleteKey("STORE");
  engine::PreferenceStore::Instance().DeleteKey("STORE_CRC");
}

// Builds the file's content without the checksum. With two items A and B the order is: wallet tag,
// wallet, item tag, "A", record A, item tag, "B", record B, purchase tag, flag, end tag.
// ReadPayload depends on each record following its tag directly.
std::vector<std::uint8_t> Store::WritePayload() const {
  TagStreamWriter writer;
  writer.WriteString(ID_WALLET);
  Wallet::Write(writer);
  std::vector<std::string_view> written;
  for (const engine::Ref<StoreItem>& ref : storeItems) {
    const StoreItem* item = Live(ref);
    // Of live items that share an ID, the first in the list is written and the rest are skipped,
    // so a load doesn't meet the same ID twice.
    if (!item || std::find(written.begin(), written.end(), item->storeItemID) != written.end()) continue;
    written.push_back(item->storeItemID);
    writer.WriteString(ID_STORE_ITEM_ID);
    writer.WriteString(item->storeItemID);
    item->Write(writer);
  }
  writer.WriteString(ID_REAL_WORLD_PURCHASE_MADE);
  writer.WriteBool(g_realWorldPurchaseMade);
  writer.WriteString(ID_STORE_END);
  return writer.TakeBytes();
}

void Store::Save(const std::string& /*playerID*/, const std::string& /*deviceID*/, bool /*playerIDAuthenticed*/) {
  // The remembered checksum is passed by address so that it can follow the file being written; a
  // load that finds an equal one skips the payload.
  const std::vector<std::uint8_t> file = CRCCheckManager::CRCData(WritePayload(), &loadedCRC);
  if (debugSave) engine::Log::Info("Store.Save(): saving store data to {}", saveFileName);
  // The file facade writes through a temporary file, so a failure leaves the previous file whole.
  if (!CloudFile::writeAllBytes(saveFileName, file))
    engine::Log::Error("Store.Save(): Error saving store. Could not write {}", saveFileName);
}

// The plain load: records are read with merging off.
void Store::Load(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed) {
  LoadMerge(playerID, deviceID, playerIDAuthenticed, false);
}

void Store::LoadMerge(const std::string& playerID, const std::string& deviceID, bool playerIDAuthenticed) {
  LoadMerge(playerID, deviceID, playerIDAuthenticed, true);
}

// Both loads end here. A reset build, a missing file and an unreadable one return early, without
// the loaded event and with memory as it was.
void Store::LoadMerge(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                      bool /*playerIDAuthenticed*/, bool mergeLoad) {
  if (DebugConfigs::TestResetSaveBuild()) return;
  if (!CloudFile::exists(saveFileName)) {
    if (debugSave) engine::Log::Info("StoreItem.Load(): No store data to load.");
    return;
  }
  const std::optional<CloudFile::Bytes> bytes = CloudFile::readAllBytes(saveFileName);
  if (!bytes) {
    // The file facade has logged why; what is in memory stays.
    engine::Log::Warning("StoreItem.Load(): Something went wrong reading store data! Could not read {}",
                         saveFileName);
    return;
  }
  TagStreamReader reader(*bytes);
  std::uint64_t storedCRC = 0;
  // The check and ReadPayload share one reader, so the check has to leave it at the first tag.
  if (!CRCCheckManager::CheckCRCValid(reader, *bytes, &storedCRC)) {
    // Logged always: a damaged file must not pass unnoticed; kept aside before the next save.
    engine::Log::Warning("StoreItem.Load(): CRC invalid for store data. {}", saveFileName);
    CloudFile::markDamaged(saveFileName);
  } else if (storedCRC == loadedCRC) {
    if (debugSave) engine::Log::Info("StoreItem.Load(): Hack crc check match. Data already loaded.");
  } else {
    // Remembered before the payload is read, so the same file isn't read again even if a record in
    // it fails.
    loadedCRC = storedCRC;
    if (!ReadPayload(reader, mergeLoad)) {
      engine::Log::Error("StoreItem.Load(): Something went wrong reading store data! {}", reader.error());
      // The records after the break would be lost to the next save.
      CloudFile::markDamaged(saveFileName);
    }
  }
  // Raised after a read, but also after a failed checksum, a broken record or unchanged data:
  // listeners learn that loading is over, not that it brought new values.
  g_onStoreDataLoaded.Invoke();
}

// Reads tag by tag until the end tag or an empty one. Data that runs out before that answers
// false, as does any record that can't be read; records read up to there stay applied.
bool Store::ReadPayload(TagStreamReader& reader, bool mergeLoad) {
  std::string tag;
  while (reader.ReadString(&tag)) {
    if (tag == ID_STORE_ITEM_ID) {
      std::string id;
      // An ID the store doesn't have gives a null item, yet Read is still called, because the
      // record's bytes must be passed over before the next tag can be read.
      if (!reader.ReadString(&id) || !StoreItem::Read(GetStoreItem(id), reader, mergeLoad)) return false;
    } else if (tag == ID_WALLET) {
      if (!Wallet::Read(reader, mergeLoad)) return false;
    } else if (tag == ID_REAL_WORLD_PURCHASE_MADE) {
      bool made = false;
      if (!reader.ReadBool(&made)) return false;
      g_realWorldPurchaseMade = made;
    } else if (tag == ID_STORE_END || tag.empty()) {
      return true;
    }
  }
  return false;
}

void RegisterStoreClass() {
  using S = Store;
  // LoadMerge has two overloads, so the cast picks the one with three arguments; the form with the
  // merge flag isn't bound.
  engine::ClassDB::Class<S, engine::Behaviour>("Store")
      .Field("debugSave", &S::debugSave)
      .Field("saveFileName", &S::saveFileName)
      .Method("Save", &S::Save)
      .Method("Load", &S::Load)
      .Method("LoadMerge", static_cast<void (S::*)(const std::string&, const std::string&, bool)>(&S::LoadMerge))
      .Method("DeleteSaveData", &S::DeleteSaveData);
}

}  // namespace game
