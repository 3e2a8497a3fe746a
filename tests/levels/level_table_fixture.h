#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/persistence/cloud_file.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "tests/engine/storage/temp_folder.h"

namespace level_testing {

// What BuildLevelTable made.
struct LevelTableObjects {
  engine::GameObject* holder = nullptr;
  game::GameModeManager* modes = nullptr;
  game::PersistantLevelDataManager* table = nullptr;
};

// The persistent object tagged "SceneTransferData" with its game-mode manager (six modes: Story
// standard, Arcade and Survival with their own levels types) and the level table, whose entries
// are children named "Level00", "Level01", ... in build order with the ids "level_0", "level_1",
// .... The game's own table by default: 53 scenes, three chapters of sixteen from scene 2, then
// the timebomb levels 50 to 52. `before` runs on the table before its creation (scene data).
inline LevelTableObjects BuildLevelTable(engine::World& world, int sceneCount = 53,
                                         const std::function<void(game::PersistantLevelDataManager&)>& before = {}) {
  LevelTableObjects made;
  world.BeginBuild();
  made.holder = world.CreateGameObject("SceneTransferData");
  made.holder->SetTag("SceneTransferData");
  made.modes = made.holder->AddComponent<game::GameModeManager>();
  made.modes->modeSettings.resize(6);
  const char* names[] = {"None", "Story", "Arcade", "Precision", "Survival", "Timebomb"};
  for (int m = 0; m < 6; ++m) {
    made.modes->modeSettings[m].displayName = names[m];
    made.modes->modeSettings[m].modeLeaderboardID = std::string("board_") + names[m];
  }
  made.modes->modeSettings[2].levels = game::GameModeSettings::LevelsType::Arcade;
  made.modes->modeSettings[5].levels = game::GameModeSettings::LevelsType::Arcade;
  made.modes->gameMode = game::GameModes::Story;
  made.table = made.holder->AddComponent<game::PersistantLevelDataManager>();
  made.table->chapterNames = {"Jungle", "City", "Desert"};
  if (before) before(*made.table);
  for (int index = 0; index < sceneCount; ++index) {
    engine::GameObject* child = world.CreateGameObject(fmt::format("Level{:02}", index));
    child->transform()->SetParent(made.holder->transform());
    auto* entry = child->AddComponent<game::LevelData>();
    entry->levelID = "level_" + std::to_string(index);
    entry->displayName = "Mission " + std::to_string(index);
    entry->isInTimebombMode = index >= 50;
    entry->isInArcadeMode = index >= 2 && index < 50;
  }
  world.EndBuild();
  return made;
}

// A world with the level table of BuildLevelTable; the save files live in a fresh data folder.
struct LevelTableWorld : testing::Test {
  LevelTableWorld() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
    game::CloudFile::Initialise(data.Path(), data.Path(), false, false);
  }

  game::PersistantLevelDataManager* MakeTable(
      int sceneCount = 53, const std::function<void(game::PersistantLevelDataManager&)>& before = {}) {
    const LevelTableObjects made = BuildLevelTable(world, sceneCount, before);
    holder = made.holder;
    modes = made.modes;
    table = made.table;
    return table;
  }

  // A store that holds the given items, none owned.
  game::Store* MakeStore(const std::vector<std::string>& itemIDs) {
    world.BeginBuild();
    engine::GameObject* storeObject = world.CreateGameObject("Store");
    auto* store = storeObject->AddComponent<game::Store>();
    for (const std::string& id : itemIDs) {
      engine::GameObject* object = world.CreateGameObject(id);
      object->transform()->SetParent(storeObject->transform());
      auto* item = object->AddComponent<game::StoreItem>();
      item->storeItemID = id;
      item->purchaseType = game::StoreItem::PurchaseType::Consumable;
    }
    world.EndBuild();
    return store;
  }

  engine::test_support::TempFolder data;
  engine::World world;
  engine::GameObject* holder = nullptr;
  game::GameModeManager* modes = nullptr;
  game::PersistantLevelDataManager* table = nullptr;
};

}  // namespace level_testing
