/*
 * Gives the store tests a world with the managers the store works with, and a component that
 * counts the messages an item sends. Set-up has two stages: the constructor leaves the store's
 * build open, the test adds items and its own objects, and Open() ends the build and runs one
 * frame. After that the test calls the wallet or store and reads the results from the public
 * pointers, the message counters and Reports().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/build_config/build_parameters.h"
#include "framework/game_types.h"
#include "framework/persistence/cloud_file.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/wallet/wallet.h"
#include "tests/engine/storage/temp_folder.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace store_testing {

// Counts the messages an item sends to its object.
class ItemMessages final : public engine::Behaviour {
 public:
  int purchased = 0;
  int gifted = 0;
  int selected = 0;
  int upgraded = 0;
  void OnStoreItemPurchased() { ++purchased; }
  void OnStoreItemGifted() { ++gifted; }
  void OnStoreItemSelected() { ++selected; }
  void OnUpgrade() { ++upgraded; }

  // The static local is initialised on the first call, so the class is registered once per process
  // however many fixtures are constructed.
  static void Register() {
    static const bool registered = [] {
      // Messages reach the component by these names, so each string must match the message as it
      // is sent. A misspelt one would leave its counter at 0.
      engine::ClassDB::Class<ItemMessages, engine::Behaviour>("ItemMessages")
          .Method("OnStoreItemPurchased", &ItemMessages::OnStoreItemPurchased)
          .Method("OnStoreItemGifted", &ItemMessages::OnStoreItemGifted)
          .Method("OnStoreItemSelected", &ItemMessages::OnStoreItemSelected)
          .Method("OnUpgrade", &ItemMessages::OnUpgrade);
      return true;
    }();
    (void)registered;
  }
};

// The run's persistent managers as the start-up makes them: the build parameters, a wallet with
// its two coin sounds, an achievement manager that queues reports, the main menu manager with the
// not-enough-coins menu, and a store whose items the test adds before the build ends. Its saves go
// to a folder of its own.
struct StoreWorld {
  // The order matters: types are registered before components of them are added, and the save
  // folder is set before the managers are created, so that what they read or write stays in this
  // fixture's folder.
  StoreWorld() {
    game::RegisterGameTypes();
    game::CloudFile::Initialise(folder.Path(), folder.Path(), false, false);
    ItemMessages::Register();
    world.CreateGameObject("Build")->AddComponent<game::BuildParameters>();
    coinSound = Clip("coin");
    coinsSound = Clip("coins");
    engine::GameObject* walletObject = world.CreateGameObject("Wallet");
    walletSource = walletObject->AddComponent<engine::AudioSource>();
    wallet = walletObject->AddComponent<game::Wallet>();
    wallet->coinSound = coinSound;
    wallet->coinsSound = coinsSound;
    wallet->audioSource = walletSource;
    achievements = world.CreateGameObject("Achievements")->AddComponent<game::InGameAchievementManager>();
    // Begins and ends a build of its own, so it has to finish before the store's build is begun
    // below.
    MakeMenus();
    // Left open on purpose; Open() ends it. Objects a test creates in between belong to the same
    // build as the store.
    world.BeginBuild();
    storeObject = world.CreateGameObject("Store");
    store = storeObject->AddComponent<game::Store>();
  }

  // The world takes ownership. The returned pointer is for use and comparison, must not be
  // deleted, and should not be kept beyond the world.
  engine::AudioClip* Clip(const std::string& name) {
    auto clip = std::make_unique<engine::AudioClip>(name, 0.5f);
    return world.AdoptAsset(std::move(clip));
  }

  void MakeMenus() {
    world.BeginBuild();
    engine::GameObject* menuObject = world.CreateGameObject("NotEnoughCoins");
    menuObject->AddComponent<engine::Animation>()->playAutomatically = false;
    auto* menu = menuObject->AddComponent<game::UIMenu>();
    menus = world.CreateGameObject("MenuManager")->AddComponent<game::UIMenuManager>();
    menus->hideAllOnStart = true;
    menus->menus.emplace_back(menu);
    world.EndBuild();
  }

  // Call it before Open(), so that the item is already a child of the store's object when the
  // build ends. `id` serves as both the object's name and the item's ID, which lets a test find
  // the item either way.
  game::StoreItem* Item(const std::string& id, game::StoreItem::PurchaseType type, int cost, int purchaseQuantity) {
    engine::GameObject* object = world.CreateGameObject(id);
    object->transform()->SetParent(storeObject->transform());
    object->AddComponent<ItemMessages>();
    auto* item = object->AddComponent<game::StoreItem>();
    item->storeItemID = id;
    item->purchaseType = type;
    item->cost = cost;
    item->purchaseQuantity = purchaseQuantity;
    return item;
  }

  // Ends the store's build and runs the first frame.
  void Open() {
    world.EndBuild();
    world.Step(0.1f);
    // Drops the reports queued during start-up, so that Reports() shows just what the test itself
    // causes.
    achievements->achievementReports.clear();
  }

  // Writes each queued report as "id=value" in queue order. The cast drops any fraction, so a
  // value of 75 reads "money_bags=75".
  [[nodiscard]] std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const auto& report : achievements->achievementReports)
      out.push_back(report.id + "=" + std::to_string(static_cast<int>(report.value)));
    return out;
  }

  // Declared before the world and so destroyed after it: the folder still exists while the world
  // and its managers are torn down.
  engine::test_support::TempFolder folder;
  engine::World world;
  engine::AudioClip* coinSound = nullptr;
  engine::AudioClip* coinsSound = nullptr;
  engine::AudioSource* walletSource = nullptr;
  game::Wallet* wallet = nullptr;
  game::InGameAchievementManager* achievements = nullptr;
  game::UIMenuManager* menus = nullptr;
  engine::GameObject* storeObject = nullptr;
  game::Store* store = nullptr;
};

}  // namespace store_testing
