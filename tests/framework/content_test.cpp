/*
 * Loads the game content into a fresh world, starts its first scene and steps ten frames, then
 * checks which scene is active, which objects exist and that nothing was logged as a warning or an
 * error. Type registration comes before the load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"

// The shipped content with the game's classes, as the runner starts it.
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::World;

TEST(ShippedContentTest, SceneZeroStartsWithItsControllerAndRunsWithoutAnError) {
  game::RegisterGameTypes();
  World world;
  // Opened before the load, so the zero counts at the end cover loading and scene start as well as
  // the ten frames.
  LogCapture log;
  ASSERT_TRUE(engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT));
  const engine::AsyncOperationPtr op = engine::SceneManager::LoadFirstScene();
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->isDone());
  for (int frame = 0; frame < 10; ++frame) world.Step(1.0f / 60.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Splash");
  EXPECT_NE(world.FindObjectOfType<game::InitialisationController>(), nullptr);
  EXPECT_NE(world.FindWithTag("GameController"), nullptr) << "the framework managers were made";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
