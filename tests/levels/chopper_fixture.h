#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/persistence/cloud_file.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"
#include "hero/player/player_armour_controller.h"
#include "levels/level_data.h"
#include "levels/level_end/chopper_reached.h"
#include "levels/level_objects/ui_element_enabler.h"
#include "levels/level_start/chopper_drop_off.h"
#include "levels/persistant_level_data_manager.h"
#include "levels/time_control/slow_time_controller.h"
#include "progression/end_screens/end_screen_scene_transition.h"
#include "progression/missions/mission_control.h"
#include "progression/missions/mission_events.h"
#include "progression/scene_transfer/persistant_data_singleton.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/hero/hero_fixture.h"
#include "tests/levels/level_table_fixture.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_manager.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace level_testing {

// One level of the game around the hero as the content has him: the scene of a build index with
// its start-up controller; the persistent level table (scene 2 of each chapter a briefing) with
// the scene-transfer relay; the HUD's counters and menus ("HUD", "HUDPauseOnly", "ScoreTally",
// "TimebombTally", "Loading") under the main menu manager, whose object also carries the mission
// control and the end-screen transition; the camera rig; the achievement manager and slow time.
// The choppers are added by the tests, after the services' first frame. The reports of the
// tests leave out the hero's own ("running_man").
struct ChopperWorld : hero_testing::HeroFixture {
  static constexpr float kFlyAwayLength = 1.0f;
  static constexpr float kTakeOffLength = 2.0f;

  ChopperWorld() { game::CloudFile::Initialise(data.Path(), data.Path(), false, false); }

  // Everything above, in the scene `buildIndex`; the first frame of the level has not run.
  void MakeLevel(int buildIndex, game::GameModes mode = game::GameModes::Story) {
    for (const char* name : {"DynamicBin", "ObjectPoolManager", "InputManager"})
      if (engine::GameObject* service = world.Find(name)) world.DontDestroyOnLoad(service);
    world.RequestSceneLoad({"Level", "", buildIndex, engine::LoadSceneMode::Single, [](engine::World& w, const engine::Scene&) {
                              w.CreateGameObject("InitialisationController")
                                  ->AddComponent<game::InitialisationController>();
                            }});
    Frame();
    hero = MakeHeroFromTemplate();
    ASSERT_NE(hero, nullptr);
    hero->AddComponent<hero_testing::MessageRecorder>();
    const LevelTableObjects made = BuildLevelTable(world);
    table = made.table;
    made.modes->gameMode = mode;
    made.modes->modeSettings[4].levels = game::GameModeSettings::LevelsType::Standard;
    modeSettings = &made.modes->modeSettings;
    for (int chapter = 0; chapter < 3; ++chapter) table->GetLevelData(2 + 16 * chapter)->isBriefing = true;
    relay = made.holder->AddComponent<game::PersistantDataSingleton>();
    Make("Clock", [](engine::GameObject& o) { o.AddComponent<game::DeltaRealtime>(); });
    slowTime = Make("SlowTime", [](engine::GameObject& o) { o.AddComponent<game::SlowTimeController>(); })
                   ->GetComponent<game::SlowTimeController>();
    MakeAchievementManager();
    combo = MakeComboCounter();
    score = MakeScoreCounter();
    MakeCameraRig();
    MakeMenus();
    MakeUIElementManager(*this);
    // The run's services have had their first frame, as they would have in an earlier level.
    Frame();
  }

  // The HUD's element manager, whose disabled layer takes switched-off buttons.
  static void MakeUIElementManager(hero_testing::HeroFixture& f) {
    const int layer = f.world.NameToLayer("DisabledUI");
    f.Make("UIElementManager", [layer](engine::GameObject& o) {
      o.AddComponent<game::UIElementManager>()->disabledUILayer = engine::LayerMask{1 << layer};
    });
  }

  void MakeCameraRig() {
    cameraParent = Make("CameraParent", [](engine::GameObject&) {}, nullptr, "CameraParent");
    cameraContainer = Make("CameraContainer", [](engine::GameObject&) {}, cameraParent, "CameraContainer");
    cameraContainer->transform()->SetLocalPosition({0.0f, 2.0f, -10.0f});
    Make("MainCamera", [](engine::GameObject&) {}, cameraContainer, "MainCamera");
  }

  void MakeMenus() {
    world.BeginBuild();
    engine::GameObject* managerObject = world.CreateGameObject("MenuManager");
    for (const char* name : {"HUD", "HUDPauseOnly", "ScoreTally", "TimebombTally", "Loading"}) {
      engine::GameObject* menuObject = world.CreateGameObject(name);
      menuObject->transform()->SetParent(managerObject->transform());
      menus.emplace_back(menuObject->AddComponent<game::UIMenu>());
    }
    menuManager = managerObject->AddComponent<game::UIMenuManager>();
    for (game::UIMenu* menu : menus) menuManager->menus.emplace_back(menu);
    missionControl = managerObject->AddComponent<game::MissionControl>();
    transition = managerObject->AddComponent<game::EndScreenSceneTransition>();
    transition->loadingMenu = menus.back();
    world.EndBuild();
  }

  // A HUD button under a unique tag with its element, and a zone enabler bound to it.
  game::UIElementEnabler* MakeEnabler(const std::string& name, const std::string& tag) {
    Make(name + "Button", [](engine::GameObject& o) { o.AddComponent<game::UIElement>(); }, nullptr, tag);
    return Make(name + "Enabler", [&](engine::GameObject& o) { o.AddComponent<game::UIElementEnabler>()->childName = tag; })
        ->GetComponent<game::UIElementEnabler>();
  }

  // The chopper of the level start: a drop-off clip, the fly-away clip and both attach nodes.
  game::ChopperDropOff* MakeDropOffChopper(bool instant, bool onMission) {
    engine::AnimationClip* flyAway = MakeClip("FlyAway", kFlyAwayLength, engine::WrapMode::Once);
    engine::AnimationClip* dropOff = MakeClip("DropOff", 3.0f, engine::WrapMode::Once);
    world.BeginBuild();
    engine::GameObject* chopper = world.CreateGameObject("DropOffChopper");
    chopper->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    auto* animation = chopper->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->clips = {dropOff, flyAway};
    auto* start = chopper->AddComponent<game::ChopperDropOff>();
    start->chopperFlyAwayAnimation = flyAway;
    start->instantDropOff = instant;
    start->onMission = onMission;
    engine::GameObject* cabin = world.CreateGameObject("Cabin");
    cabin->transform()->SetParent(chopper->transform());
    world.CreateGameObject("CameraAttachNode")->transform()->SetParent(cabin->transform());
    world.CreateGameObject("HeroAttatchPoint")->transform()->SetParent(chopper->transform());
    world.EndBuild();
    return chopper->GetComponent<game::ChopperDropOff>();
  }

  // The chopper of the level end with its take-off clip, attach nodes and trigger.
  game::ChopperReached* MakePickUpChopper(bool showTallyScreen) {
    engine::AnimationClip* takeOff = MakeClip("TakeOff", kTakeOffLength, engine::WrapMode::Once);
    world.BeginBuild();
    engine::GameObject* chopper = world.CreateGameObject("PickUpChopper");
    chopper->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    for (const char* name : {"CameraAttachNode", "HeroAttatchPoint"})
      world.CreateGameObject(name)->transform()->SetParent(chopper->transform());
    pickUpTrigger = world.CreateGameObject("Trigger");
    pickUpTrigger->transform()->SetParent(chopper->transform());
    pickUpTrigger->AddComponent<game::ChopperTrigger>();
    auto* animation = chopper->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->clips = {takeOff};
    auto* end = chopper->AddComponent<game::ChopperReached>();
    end->chopperTakeOffAnimation = takeOff;
    end->showTallyScreen = showTallyScreen;
    world.EndBuild();
    return end;
  }

  [[nodiscard]] std::vector<std::string> ChopperReports() const {
    std::vector<std::string> out = Reports();
    std::erase_if(out, [](const std::string& r) { return r.starts_with("running_man="); });
    return out;
  }

  [[nodiscard]] std::string CurrentMenu() const {
    const game::UIMenu* menu = menuManager->GetCurrentMenu();
    return menu ? menu->gameObject()->name() : "";
  }

  // Counts the raises of a mission event from now on.
  int* Count(engine::StaticEvent<>& event) {
    counters.push_back(std::make_unique<int>(0));
    int* counter = counters.back().get();
    event.Add([counter] { ++*counter; });
    return counter;
  }

  engine::test_support::TempFolder data;
  engine::GameObject* hero = nullptr;
  game::PersistantLevelDataManager* table = nullptr;
  std::vector<game::GameModeSettings>* modeSettings = nullptr;
  game::PersistantDataSingleton* relay = nullptr;
  game::SlowTimeController* slowTime = nullptr;
  game::ComboCounter* combo = nullptr;
  game::ScoreCounter* score = nullptr;
  engine::GameObject* cameraParent = nullptr;
  engine::GameObject* cameraContainer = nullptr;
  engine::GameObject* pickUpTrigger = nullptr;
  std::vector<game::UIMenu*> menus;
  game::UIMenuManager* menuManager = nullptr;
  game::MissionControl* missionControl = nullptr;
  game::EndScreenSceneTransition* transition = nullptr;
  std::vector<std::unique_ptr<int>> counters;
};

}  // namespace level_testing
