/*
 * Checks how iPodStateManager turns reports of outside music into the static iPodOverriding flag
 * and passes changes on to registered objects. The fixture registers a recording listener first
 * and then creates the manager, whose first frame gives its object the name that
 * OutsideMusicReport::Send looks for. Most tests therefore step one frame before they send a
 * report.
 */
#include "framework/audio/i_pod_state_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/audio/outside_music_report.h"
#include "framework/game_types.h"

namespace {

using engine::GameObject;
using engine::World;
using game::iPodStateManager;
using game::OutsideMusicReport;

// Notes every outside-music change it is told of.
class OutsideMusicListener : public engine::Behaviour {
 public:
  std::vector<bool> heard;
  // Reached by its registered name, so the string in the fixture's ClassDB entry must match what
  // the manager calls.
  void OniPodPlaybackStateChanged(bool playing) { heard.push_back(playing); }
};

struct iPodStateManagerTest : testing::Test {
  iPodStateManagerTest() {
    game::RegisterGameTypes();
    // The fixture is constructed anew for each test, while the static limits the class
    // registration to once per process.
    static const bool registered = [] {
      engine::ClassDB::Class<OutsideMusicListener, engine::Behaviour>("OutsideMusicListener")
          .Method("OniPodPlaybackStateChanged", &OutsideMusicListener::OniPodPlaybackStateChanged);
      return true;
    }();
    (void)registered;
    listener = world.CreateGameObject("Music")->AddComponent<OutsideMusicListener>();
    // Static, so the listener can be added before a manager exists and is there for the first
    // frame's notice.
    iPodStateManager::AddListener(listener->gameObject());
    world.BeginBuild();
    manager = world.CreateGameObject("Platform")->AddComponent<iPodStateManager>();
    world.EndBuild();
  }

  World world;
  OutsideMusicListener* listener = nullptr;
  iPodStateManager* manager = nullptr;
};

TEST_F(iPodStateManagerTest, TheFirstFrameNamesTheObjectForThePlatformAndTellsTheListeners) {
  EXPECT_FALSE(OutsideMusicReport::Send(world, true)) << "no object has the platform's name yet";
  world.Step(0.02f);
  EXPECT_EQ(manager->gameObject()->name(), "iPodStateManager");
  EXPECT_EQ(listener->heard, std::vector<bool>{false});

  EXPECT_TRUE(OutsideMusicReport::Send(world, true));
  EXPECT_TRUE(iPodStateManager::iPodOverriding);
  EXPECT_TRUE(OutsideMusicReport::Send(world, false));
  EXPECT_FALSE(iPodStateManager::iPodOverriding);
  EXPECT_EQ(listener->heard, (std::vector<bool>{false, true, false}));
}

// Setting or clearing the switch takes effect with the next frame; the stop report in between is
// checked without a frame, so the flag must hold through the report itself.
TEST_F(iPodStateManagerTest, TheTestSwitchHoldsTheOverrideOn) {
  world.Step(0.02f);
  manager->testingiPodOverriding = true;
  world.Step(0.02f);
  EXPECT_TRUE(iPodStateManager::iPodOverriding);
  OutsideMusicReport::Send(world, false);
  EXPECT_TRUE(iPodStateManager::iPodOverriding) << "a stop report does not clear the test switch";
  manager->testingiPodOverriding = false;
  world.Step(0.02f);
  EXPECT_FALSE(iPodStateManager::iPodOverriding);
}

TEST_F(iPodStateManagerTest, AFocusChangeOrASceneLoadClearsAReportedOverride) {
  world.Step(0.02f);
  OutsideMusicReport::Send(world, true);
  world.QueueApplicationFocus(false);
  world.Step(0.02f);
  EXPECT_FALSE(iPodStateManager::iPodOverriding);

  // A Single load would otherwise take both objects with the old scene, and the manager could not
  // clear the flag.
  world.DontDestroyOnLoad(manager->gameObject());
  world.DontDestroyOnLoad(listener->gameObject());
  OutsideMusicReport::Send(world, true);
  world.RequestSceneLoad({"Next", "", 1, engine::LoadSceneMode::Single, {}});
  world.Step(0.02f);
  EXPECT_FALSE(iPodStateManager::iPodOverriding);
}

TEST_F(iPodStateManagerTest, AListenerWithoutAHandlerIsReported) {
  world.Step(0.02f);
  iPodStateManager::AddListener(world.CreateGameObject("Deaf"));
  // Capturing starts after the first frame and the registration, so the count covers only the
  // explicit send below. The listener's two entries are the first frame's notice and this one.
  engine::LogCapture log;
  manager->SendiPodStateChangedEvent();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(listener->heard.size(), 2u) << "the other listeners are still told";
}

}  // namespace
