// The persistent set that the start-up scene of the shipped content makes: every manager the game
// reads from any later scene is there once, outlives the start-up scene, and a level scene that
// comes after it neither loses nor copies any of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "progression/end_screens/end_screen_scene_transition.h"
#include "levels/level_objects/spawn_object.h"
#include "progression/missions/mission_control.h"
#include "progression/scene_transfer/persistant_hero_data.h"
#include "tests/app/persistent_set_fixture.h"
#include "ui/popups/persistent_show_once_popup_data.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"
#include "ui/menus/ui_popup_mananger.h"

namespace {

// The managers of the persistent set, by class: each must exist exactly once.
const std::vector<std::string>& ManagerClasses() {
  static const std::vector<std::string> classes = {
      "BuildParameters", "SaveGameManager", "ObjectPoolManager", "DynamicBin", "DeltaRealtime", "PauseGameControl",
      "InputManager", "UIElementManager", "UIPopupMananger", "InfoMessage", "AudioControllerSingleton",
      "QzMusicController", "PersistantDataSingleton", "PersistantHeroData", "PersistantLevelDataManager", "GameModeManager",
      "InGameAchievementManager", "Store", "Wallet", "LeaderboardManager", "StatisticsManager",
      "SlowTimeController", "MissionControl", "EndScreenSceneTransition", "PersistentShowOncePopupData"};
  return classes;
}

// Objects that the game finds by their unique tag from any scene.
const std::vector<std::string>& PersistentTags() {
  static const std::vector<std::string> tags = {"UICamera", "DynamicBin", "SceneTransferData", "BodyCounter",
                                                "XPCounter", "Notifications"};
  return tags;
}

struct PersistentSetTest : app_testing::PersistentSetFixture {
  // The live components of each class, by class name.
  std::map<std::string, std::vector<engine::Component*>> ComponentsByClass() const {
    std::map<std::string, std::vector<engine::Component*>> out;
    for (const auto& object : world.objects()) {
      if (object->IsDestroyed() || object->isAsset()) continue;
      for (const auto& component : object->components()) out[component->GetClass().name()].push_back(component.get());
    }
    return out;
  }

  // What is wrong with the set as it stands: a manager missing, doubled or not persistent.
  std::vector<std::string> SetFaults() const {
    std::vector<std::string> faults;
    auto found = ComponentsByClass();
    for (const std::string& name : ManagerClasses()) {
      const auto& list = found[name];
      if (list.size() != 1) faults.push_back(name + " x" + std::to_string(list.size()));
      for (const engine::Component* c : list)
        if (!c->gameObject()->IsPersistent()) faults.push_back(name + " is not persistent");
    }
    std::size_t main = 0;
    std::size_t popups = 0;
    for (const engine::Component* c : found["UIMenuManager"]) {
      (static_cast<const game::UIMenuManager*>(c)->mainUIMenuManager ? main : popups) += 1;
      if (!c->gameObject()->IsPersistent()) faults.push_back("UIMenuManager is not persistent");
    }
    if (main != 1 || popups != 1)
      faults.push_back("menu managers: " + std::to_string(main) + " main, " + std::to_string(popups) + " popup");
    for (const std::string& tag : PersistentTags()) {
      const engine::GameObject* object = game::CachedUniqueTagObjectMap::GetObject(tag);
      if (!object) faults.push_back("nothing tagged " + tag);
      else if (!object->IsPersistent()) faults.push_back(tag + " is not persistent");
    }
    return faults;
  }

};

TEST_F(PersistentSetTest, TheStartUpSceneMakesEveryManagerOnceAndKeepsIt) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(SetFaults(), std::vector<std::string>{});
  EXPECT_EQ(game::UIMenuManager::GetInstance()->gameObject()->IsPersistent(), true);
  EXPECT_NE(game::UIPopupMananger::GetInstance(), nullptr);
  for (const char* popup : {"GenericPopup", "LoadingPopup"})
    EXPECT_NE(game::UIPopupMananger::GetInstance()->GetMenu(popup), nullptr) << popup;
  for (const char* menu : {"HUD", "HUDPauseOnly", "ScoreTally", "TimebombTally", "ContinueScreen", "MainMenu", "Loading"})
    EXPECT_NE(game::UIMenuManager::GetInstance()->GetMenu(menu), nullptr) << menu;
  // The run's totals are loaded from the statistics file and outlive every level.
  for (const char* tag : {"BodyCounter", "XPCounter"}) {
    const auto* counter = game::TaggedComponent<game::StatCounter>(tag);
    ASSERT_NE(counter, nullptr) << tag;
    EXPECT_FALSE(counter->resetOnLevelLoad) << tag;
  }
  // "SceneTransferData" is built after the start-up controller's templates: the mission control
  // found it when created through the level table's tag lookup, and the hero's armour travels.
  const game::MissionControl* mission = game::MissionControl::GetInstance();
  ASSERT_NE(mission, nullptr);
  const engine::GameObject* transfer = game::CachedUniqueTagObjectMap::GetObject("SceneTransferData");
  ASSERT_NE(transfer, nullptr);
  EXPECT_EQ(mission->persistantDataObject.Get(), transfer);
  EXPECT_NE(transfer->GetComponent<game::PersistantHeroData>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PersistentSetTest, LevelLoadsKeepTheSameSetWithoutCopies) {
  ASSERT_TRUE(loaded);
  ASSERT_EQ(SetFaults(), std::vector<std::string>{});
  const auto before = ComponentsByClass();
  for (int level : {1, 2, 1}) {
    LoadLevel(level);
    EXPECT_EQ(SetFaults(), std::vector<std::string>{}) << "after loading " << level;
    auto after = ComponentsByClass();
    for (const std::string& name : ManagerClasses()) EXPECT_EQ(after[name], before.at(name)) << name << " was replaced";
    // The level's own controller ran the scene's post-load phases.
    EXPECT_TRUE(game::InitialisationController::postLoadingCalled());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The HUD is hidden between levels; what the game looks up by tag must still answer with the
// persistent HUD's objects. The run's totals keep their counts over a load, the level's reset.
TEST_F(PersistentSetTest, TheHiddenHudAnswersByTagAndOnlyLevelCountersReset) {
  ASSERT_TRUE(loaded);
  game::UIMenu* hud = game::UIMenuManager::GetInstance()->GetMenu("HUD");
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  auto* body = game::TaggedComponent<game::StatCounter>("BodyCounter");
  auto* score = game::TaggedComponent<game::ScoreCounter>("ScoreCounter");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(score, nullptr);
  body->SetCount(7);
  score->AddScoreImmediate(40);
  LoadLevel(1);
  EXPECT_EQ(body->Count(), 7);
  EXPECT_EQ(score->GetTotalScore(), 0);
  for (const char* tag : {"ComboCounter", "ScoreCounter", "AccuracyCounter", "AmmoClipCounter", "AmmoReserveCounter",
                          "Timer", "HatCounter", "HeroTimeButton", "AirStrikeButton", "RoboBrakkaButton",
                          "SuperAmmoButton", "TimebombTimer"}) {
    const engine::GameObject* object = game::CachedUniqueTagObjectMap::GetObject(tag);
    ASSERT_NE(object, nullptr) << tag;
    EXPECT_TRUE(object->transform()->IsChildOf(hud->transform())) << tag;
  }
}

// How the end screens leave a level: the main menu manager's way out puts up the loading menu
// and has the persistent mission control load the next level, which finds the same set.
TEST_F(PersistentSetTest, TheEndScreensLeaveForTheNextLevelThroughTheLoadingMenu) {
  ASSERT_TRUE(loaded);
  LoadLevel(1);
  auto* way = game::UIMenuManager::GetInstance()->GetComponent<game::EndScreenSceneTransition>();
  ASSERT_NE(way, nullptr);
  way->StartTransitionToNextLevel();
  ASSERT_NE(game::UIMenuManager::GetInstance()->GetCurrentMenu(), nullptr);
  EXPECT_EQ(game::UIMenuManager::GetInstance()->GetCurrentMenu()->gameObject()->name(), "Loading");
  for (int frame = 0; frame < 10 * 60 && engine::SceneManager::GetActiveScene().buildIndex != 2; ++frame) Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
  Frames(3);
  EXPECT_EQ(SetFaults(), std::vector<std::string>{});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A level whose hint shows once, at its start.
constexpr const char* kHintLevel = R"({"objects": [
  {"name": "InitialisationController", "components": [{"type": "InitialisationController"}]},
  {"name": "LevelCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Hint", "components": [
    {"type": "SpawnObject", "fields": {"spawnOn": "CustomEvent"}},
    {"type": "ShowOncePopupSpawner", "fields": {"popupTemplate": {"template": "Hero/Armour/ImpactBody"},
                                                "spawnObject": {"ref": "Hint", "component": "SpawnObject"},
                                                "showWhen": "OnStart"}}]}
]})";

struct ShowOnceHintTest : app_testing::PersistentSetFixture {
  ShowOnceHintTest() : PersistentSetFixture({kHintLevel, app_testing::kBareLevel}) {}
};

// The show-once registry lives in the persistent set: a hint shown in one visit of a level is not
// shown again in the next.
TEST_F(ShowOnceHintTest, AHintShownOnceStaysShownOverLevelLoads) {
  ASSERT_TRUE(loaded);
  game::PersistentShowOncePopupData* registry = game::PersistentShowOncePopupData::Find();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->gameObject()->tag(), "SceneTransferData");
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    LoadLevel(1);
    const engine::GameObject* hint = world.Find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<game::SpawnObject>()->spawnedCount, visit == 0 ? 1 : 0);
    LoadLevel(2);
  }
  EXPECT_EQ(game::PersistentShowOncePopupData::Find(), registry);
  EXPECT_TRUE(registry->HasShownPopup("ImpactBody"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
