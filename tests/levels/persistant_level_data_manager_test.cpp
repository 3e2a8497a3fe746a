#include "levels/persistant_level_data_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "framework/game_types.h"
#include "levels/level_data.h"

namespace {

using engine::GameObject;
using engine::World;
using game::LevelData;
using game::PersistantLevelDataManager;

struct PersistantLevelDataManagerTest : testing::Test {
  PersistantLevelDataManagerTest() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
  }

  // A table object whose records sit on its children, one per scene index given.
  PersistantLevelDataManager* MakeTable(std::initializer_list<int> sceneIndices) {
    world.BeginBuild();
    GameObject* holder = world.CreateGameObject("SceneTransferData");
    holder->SetTag("SceneTransferData");
    auto* table = holder->AddComponent<PersistantLevelDataManager>();
    int n = 0;
    for (int index : sceneIndices) {
      GameObject* child = world.CreateGameObject("Level" + std::to_string(n++));
      child->transform()->SetParent(holder->transform());
      child->AddComponent<LevelData>()->sceneIndex = index;
    }
    world.EndBuild();
    return table;
  }

  World world;
};

TEST_F(PersistantLevelDataManagerTest, ARecordKeepsTheMusicDefaultsOfTheLevelTable) {
  const LevelData* record = world.CreateGameObject("Level")->AddComponent<LevelData>();
  EXPECT_EQ(record->musicPlayTime, -1.0f) << "the theme plays on";
  EXPECT_TRUE(record->fadeOnStartIfDefaultTrackPlaying);
  EXPECT_FALSE(record->themeMusicLoop.IsSet());
  EXPECT_FALSE(record->ambientSound.IsSet());
}

TEST_F(PersistantLevelDataManagerTest, NoTableWithoutAnObjectUnderTheTag) {
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), nullptr);
  world.CreateGameObject("SceneTransferData")->SetTag("SceneTransferData");
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), nullptr) << "the tagged object has no table";
}

TEST_F(PersistantLevelDataManagerTest, TheTableOfTheTaggedObjectIsFoundAndAnswersTheFirstMatchingRecord) {
  PersistantLevelDataManager* table = MakeTable({0, 2, 2, 5});
  ASSERT_EQ(PersistantLevelDataManager::GetInstance(), table);
  ASSERT_EQ(table->levelData.size(), 4u);
  EXPECT_EQ(table->GetLevelData(2), table->levelData[1].Get()) << "the first record of that index";
  EXPECT_EQ(table->GetLevelData(5), table->levelData[3].Get());
  EXPECT_EQ(table->GetLevelData(3), nullptr);
}

TEST_F(PersistantLevelDataManagerTest, AnEmptyTableAnswersNone) {
  PersistantLevelDataManager* table = MakeTable({});
  EXPECT_EQ(table->GetLevelData(0), nullptr);
}

TEST_F(PersistantLevelDataManagerTest, ALaterTableLeavesTheFirstOneInCharge) {
  PersistantLevelDataManager* first = MakeTable({1});
  PersistantLevelDataManager* later = MakeTable({1, 2});
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), first);
  EXPECT_TRUE(later->levelData.empty()) << "the newcomer does nothing";
}

TEST_F(PersistantLevelDataManagerTest, AGoneTableIsLookedUpAgain) {
  PersistantLevelDataManager* first = MakeTable({1});
  ASSERT_EQ(PersistantLevelDataManager::GetInstance(), first);
  world.DestroyImmediate(first->gameObject());
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), nullptr);
  PersistantLevelDataManager* second = MakeTable({3});
  EXPECT_EQ(PersistantLevelDataManager::GetInstance(), second);
  EXPECT_NE(second->GetLevelData(3), nullptr);
}

}  // namespace
