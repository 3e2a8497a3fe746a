/*
 * Starts the game's splash scene against the real content and checks that the framework managers
 * come out of it complete. The fixture registers the component types and loads the content into
 * the world, then each test loads the splash from JSON text. The controller in that scene makes
 * the managers from the template "Managers/FrameworkManagers", and the tests find them by their
 * tag. A second load of the same scene must find the managers of the first.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_file.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"
#include "framework/time/pause_game_control.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace {

using engine::GameObject;
using engine::World;
using game::InitialisationController;

// The splash scene with its start-up controller, read through the scene file format, and the
// framework managers' template from the shipped content.
constexpr std::string_view kSplash = R"({
  "objects": [
    {
      "name": "InitialisationController",
      "components": [
        {
          "type": "InitialisationController",
          "fields": {
            "initialisationOrder": ["InitialisationController/InitialiseParameters_FrameworkManagers"],
            "cacheTags": ["MainCamera"]
          }
        }
      ],
      "children": [
        {
          "name": "InitialiseParameters_FrameworkManagers",
          "components": [
            {"type": "InitialisationParameters", "fields": {"templateObject": {"template": "Managers/FrameworkManagers"}}}
          ]
        }
      ]
    },
    {
      "name": "SplashScreens",
      "children": [
        {"name": "SplashCamera", "tag": "MainCamera", "position": [0, 0, -10]},
        {"name": "Logo", "layer": "Splash", "scale": [4, 1, 1]}
      ]
    }
  ]
})";

struct StartUpContentTest : testing::Test {
  StartUpContentTest() {
    // Types are registered before content is read, because the JSON names its components by type
    // as plain strings.
    game::RegisterGameTypes();
    // An ASSERT cannot be used in a constructor, so a failed load is recorded here and the test
    // body still runs.
    EXPECT_TRUE(engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT));
  }

  static engine::SceneLoadRequest Splash() {
    return {"Splash", "scenes/00_splash.json", 0, engine::LoadSceneMode::Single, [](World& w, const engine::Scene&) {
              // Parsing and problems are checked apart, since text that parses can still be
              // reported as having problems.
              const engine::SceneReadResult read = engine::SceneFile::Read(w, kSplash, "scenes/00_splash.json");
              EXPECT_TRUE(read.parsed);
              EXPECT_TRUE(read.problems.empty());
            }};
  }

  // The tag does not appear in the splash JSON. It comes with the managers' template, so an empty
  // result can also mean that the template's tag has changed.
  std::vector<GameObject*> Managers() const {
    std::vector<GameObject*> found;
    world.FindGameObjectsWithTag("GameController", found);
    return found;
  }

  World world;
  // Members are built before the constructor's body runs, so messages logged while the content
  // loads are captured and counted as well.
  engine::LogCapture log;
};

// The JSON entry gives only its template. That the managers end up under the persistent controller
// and in the tag cache therefore rests on the default values of InitialisationParameters.
TEST_F(StartUpContentTest, TheSplashMakesThePersistentFrameworkManagers) {
  world.LoadFirstScene(Splash());
  world.Step(1.0f / 60);
  InitialisationController* controller = InitialisationController::instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->gameObject()->IsPersistent());
  // The size is asserted and not merely expected, because the next line indexes the vector.
  ASSERT_EQ(Managers().size(), 1u);
  GameObject* managers = Managers()[0];
  EXPECT_EQ(managers->transform()->parent(), controller->transform());
  EXPECT_NE(managers->GetComponent<game::DeltaRealtime>(), nullptr);
  EXPECT_NE(managers->GetComponent<game::PauseGameControl>(), nullptr);
  ASSERT_NE(managers->GetComponent<game::InputManager>(), nullptr);
  EXPECT_EQ(game::InputManager::GetInstance(), managers->GetComponent<game::InputManager>());
  EXPECT_TRUE(InitialisationController::postLoadingCalled());
  const auto& cached = game::CachedUniqueTagObjectMap::cachedObjects();
  // The two tags reach the cache by different ways: "MainCamera" is listed in cacheTags,
  // "GameController" is the tag of the managers made by the entry.
  EXPECT_TRUE(cached.contains("MainCamera") && cached.at("MainCamera").Get());
  EXPECT_TRUE(cached.contains("GameController") && cached.at("GameController").Get() == managers);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(StartUpContentTest, LoadingTheSplashAgainReusesTheManagers) {
  world.LoadFirstScene(Splash());
  world.Step(1.0f / 60);
  ASSERT_EQ(Managers().size(), 1u);
  GameObject* managers = Managers()[0];
  world.RequestSceneLoad(Splash());
  // The load at the end of this frame, the zero step after it, then a measured step.
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  ASSERT_EQ(Managers().size(), 1u);
  EXPECT_EQ(Managers()[0], managers);
  // The second splash must not bring an input manager of its own that takes over as the instance.
  EXPECT_EQ(game::InputManager::GetInstance(), managers->GetComponent<game::InputManager>());
  EXPECT_NEAR(game::DeltaRealtime::deltaRealtime(), 1.0f / 60, 1e-5f) << "the clock runs on after the load";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
