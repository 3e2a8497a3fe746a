/*
 * Checks how the relay passes scene-transfer commands and load notifications to the components
 * beside it, and how it is looked up. A recorder component on the same object logs what it is
 * told, while scene loads are requested and the world is stepped to carry them out. The second
 * test skips loading and builds the tagged object by hand.
 */
#include "progression/scene_transfer/persistant_data_singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "progression/scene_transfer/persistant_hero_data.h"

namespace {

using engine::GameObject;
using engine::World;
using game::PersistantDataSingleton;

// Records what the relay tells the components of its object.
class RelayRecorder final : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void OnPersistData() { heard.emplace_back("OnPersistData"); }
  void OnRetainData() { heard.emplace_back("OnRetainData"); }
  void OnRetainPowerupsOnlyData() { heard.emplace_back("OnRetainPowerupsOnlyData"); }
  void OnDoNotRetainData() { heard.emplace_back("OnDoNotRetainData"); }
};

struct PersistantDataSingletonTest : testing::Test {
  PersistantDataSingletonTest() {
    game::RegisterGameTypes();
    // The initialiser of a function-local static runs once per process, while googletest builds a
    // new fixture for each test. The recorder class is therefore registered a single time, under
    // the method names it logs.
    static const bool registered = [] {
      engine::ClassDB::Class<RelayRecorder, engine::Behaviour>("RelayRecorder")
          .Method("OnPersistData", &RelayRecorder::OnPersistData)
          .Method("OnRetainData", &RelayRecorder::OnRetainData)
          .Method("OnRetainPowerupsOnlyData", &RelayRecorder::OnRetainPowerupsOnlyData)
          .Method("OnDoNotRetainData", &RelayRecorder::OnDoNotRetainData);
      return true;
    }();
    (void)registered;
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
  }

  // A scene with its start-up controller.
  static void Scene(World& w, const engine::Scene&) {
    // Being static, this function can be handed over directly as a load callback, as the Level
    // load does, or called from a lambda that adds more objects.
    w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  }

  World world;
};

TEST_F(PersistantDataSingletonTest, TheRelayPersistsAndSendsPersistDataTwiceAfterEveryLoad) {
  // The load callback fills in both pointers through reference captures, so they stay null until
  // the load has run during the steps below.
  RelayRecorder* recorder = nullptr;
  PersistantDataSingleton* relay = nullptr;
  world.RequestSceneLoad({"Splash", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene& s) {
                            Scene(w, s);
                            GameObject* holder = w.CreateGameObject("Transfer");
                            relay = holder->AddComponent<PersistantDataSingleton>();
                            holder->AddComponent<game::PersistantHeroData>();
                            recorder = holder->AddComponent<RelayRecorder>();
                          }});
  world.Step(0.1f);
  world.Step(0.1f);
  ASSERT_NE(relay, nullptr);
  // The test never sets this tag itself; the object was created only with the name Transfer.
  EXPECT_EQ(relay->gameObject()->tag(), "SceneTransferData");
  EXPECT_EQ(PersistantDataSingleton::GetInstance(), relay);
  // The load notification, then the scene's post-load phase.
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"OnPersistData", "OnPersistData"}));

  // Emptying the log leaves only the retain command and the two notifications of the Level load in
  // the next comparison.
  recorder->heard.clear();
  relay->gameObject()->SendMessage("RetainData");
  world.RequestSceneLoad({"Level", "", 2, engine::LoadSceneMode::Single, Scene});
  world.Step(0.1f);
  world.Step(0.1f);
  // A fatal assertion ends the test here, before the recorder on the same object is read again.
  ASSERT_FALSE(relay->IsDestroyed()) << "the root object lives across loads";
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"OnRetainData", "OnPersistData", "OnPersistData"}));

  recorder->heard.clear();
  relay->RetainPowerupsOnlyData();
  relay->DoNotRetainData();
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"OnRetainPowerupsOnlyData", "OnDoNotRetainData"}));
}

TEST_F(PersistantDataSingletonTest, TheRelayIsFoundByItsTagAndTheHeroDataStartsEmpty) {
  GameObject* holder = world.CreateGameObject("Transfer");
  holder->SetTag("SceneTransferData");
  world.BeginBuild();
  auto* heroData = holder->AddComponent<game::PersistantHeroData>();
  world.EndBuild();
  EXPECT_EQ(PersistantDataSingleton::GetInstance(), nullptr) << "the tagged object has no relay";
  EXPECT_FALSE(heroData->persist || heroData->hasHelmet || heroData->hasKelar || heroData->roboKevlarActive);
  auto* relay = holder->AddComponent<PersistantDataSingleton>();
  // The earlier null answer must not stick: the same lookup has to find the relay once it has been
  // added.
  EXPECT_EQ(PersistantDataSingleton::GetInstance(), relay);
}

}  // namespace
