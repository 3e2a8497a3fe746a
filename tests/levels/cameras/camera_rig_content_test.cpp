/*
 * Loads the real game content, instantiates the camera rig from it and checks that its tagged
 * nodes carry the components that code looks up by tag. It then runs a temporary focus on a target
 * through the loaded rig and follows the main camera out and back. The whole run, loading
 * included, must log no error or warning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/content_loader.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "levels/cameras/camera_shake.h"
#include "levels/cameras/temp_focus.h"

namespace {

using engine::GameObject;
using game::CachedUniqueTagObjectMap;

// The level camera rig as the content has it.
TEST(CameraRigContentTest, TheCameraContainerIsTheMainCamerasParentAndEveryTaggedNodeHasItsPart) {
  game::RegisterGameTypes();
  engine::World world;
  // Capturing starts before the load, so the counts at the end include what loading and
  // instantiating report.
  engine::LogCapture log;
  ASSERT_TRUE(engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT));
  world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  const auto* rig = engine::Resources::Load<GameObject>("Cameras/CameraRig");
  ASSERT_NE(rig, nullptr);
  world.Instantiate(*rig);
  world.Step(1.0f / 60.0f);

  const engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  // The level start takes the container by its tag, the level end as the main camera's parent.
  EXPECT_EQ(main->transform()->parent(), CachedUniqueTagObjectMap::GetObject("CameraContainer")->transform());
  EXPECT_NE(game::TaggedComponent<game::FollowXYZ>("CameraFollowPlayer"), nullptr);
  EXPECT_NE(game::TaggedComponent<engine::Animation>("CameraMovement"), nullptr);
  EXPECT_NE(game::TaggedComponent<game::CameraShake>("CameraShake"), nullptr);
  const auto* focus = game::TaggedComponent<game::TempFocus>("TempFocus");
  ASSERT_NE(focus, nullptr);
  EXPECT_NE(focus->follow.Get(), nullptr);
  // The camera hangs below the focus node, so moving that node carries the camera along.
  EXPECT_TRUE(main->transform()->IsChildOf(focus->transform()));

  // A focus moves the camera: the rig's follower has had its first frame before the focus sets it.
  GameObject* target = world.CreateGameObject("Target");
  target->transform()->SetPosition(engine::Vector3(6.0f, 0.0f, 20.0f));
  const std::vector<engine::Ref<GameObject>> focusOn = {target};
  // Fetched again as a mutable pointer, since the one above is const.
  game::TempFocus* node = game::TaggedComponent<game::TempFocus>("TempFocus");
  // The hold lasts 2 - 2 × 0.4 = 1.2 s, so the 60 steps (1 s) below end within it. The return is
  // over at about 1.6 s, before the second check at 2 s.
  node->StartTempFocus(2.0f, 0.4f, focusOn);
  for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60.0f);
  // Lower bounds suffice here: the camera has to come near the target's x of 6 and move forward,
  // whatever exact depth the rig gives it.
  EXPECT_GT(main->transform()->position().x, 5.0f);
  EXPECT_GT(main->transform()->position().z, 2.0f);
  for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60.0f);
  EXPECT_NEAR(main->transform()->position().x, 0.0f, 1e-4f) << "back home after the focus";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
