// Feeds arbitrary bytes to the reader of "store.save", inside a fresh World with a wallet and a
// small catalogue (a root item, one linked to it, and the coin mint). The first byte picks a merge
// or a plain load (bit 0) and whether the rest is the whole file or a payload that gets a valid CRC
// in front (bit 1), so that most inputs reach the tag loops. Beyond ending and surviving, the
// target checks the balance and the held quantities, and that once the store has written its own
// file, reading that back and writing again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/build_config/build_parameters.h"
#include "framework/persistence/cloud_file.h"
#include "fuzz/fuzz_temp_folder.h"
#include "fuzz/save_file_input.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/wallet/wallet.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::filesystem::path& Folder() { return fuzz_support::TempFolder("coverfire-store-save-fuzz-"); }

struct Catalogue {
  game::Store* store = nullptr;
  std::vector<game::StoreItem*> items;
};

Catalogue MakeCatalogue(engine::World& world) {
  Catalogue catalogue;
  world.BeginBuild();
  world.CreateGameObject("Build")->AddComponent<game::BuildParameters>();
  world.CreateGameObject("Wallet")->AddComponent<game::Wallet>();
  engine::GameObject* holder = world.CreateGameObject("Store");
  catalogue.store = holder->AddComponent<game::Store>();
  catalogue.store->debugSave = false;
  for (const char* id : {"continues_1", "continues_3", "coin_mint"}) {
    engine::GameObject* child = world.CreateGameObject(id);
    child->transform()->SetParent(holder->transform());
    auto* item = child->AddComponent<game::StoreItem>();
    item->storeItemID = id;
    item->purchaseType = game::StoreItem::PurchaseType::Consumable;
    catalogue.items.push_back(item);
  }
  catalogue.items[1]->sharedQuantity = catalogue.items[0];
  world.EndBuild();
  world.Step(0.1f);
  return catalogue;
}

// Writes the store's file and reads it back with a plain load.
std::vector<std::uint8_t> SaveAndReload(game::Store& store) {
  store.Save("", "", false);
  const std::vector<std::uint8_t> written = game::CloudFile::readAllBytes(store.saveFileName).value_or(
      std::vector<std::uint8_t>{});
  store.loadedCRC = 0;
  store.Load("", "", false);
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz_support::RegisterGameTypesOnce();
  const std::uint8_t mode = data[0];
  const bool merge = (mode & 1) != 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::vector<std::uint8_t> file = fuzz_support::SaveFileFrom(rest, (mode & 2) != 0);

  engine::World world;
  game::CloudFile::Initialise(Folder(), Folder(), false, false);
  Catalogue catalogue = MakeCatalogue(world);
  Check(game::CloudFile::writeAllBytes(catalogue.store->saveFileName, file));
  catalogue.store->LoadMerge("", "", false, merge);
  Check(game::Wallet::GetCoins() >= 0);
  for (const game::StoreItem* item : catalogue.items) Check(item->GetQuantity() >= 0);
  Check(catalogue.items[0]->GetQuantity() == catalogue.items[1]->GetQuantity());

  // A record cut off in the middle may leave counters that a whole record would have put right,
  // so the fixed point is reached from the second write on.
  SaveAndReload(*catalogue.store);
  const std::vector<std::uint8_t> second = SaveAndReload(*catalogue.store);
  Check(!second.empty());
  Check(SaveAndReload(*catalogue.store) == second);
  return 0;
}
