/*
 * Checks that SetupCamera hands its tag, and the object carrying it, to the FollowXYZ on the same
 * camera at creation. With a tagged object the camera then keeps its distance to it as it moves;
 * without one it stays where it is.
 */
#include "levels/cameras/setup_camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/startup/initialisation_controller.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(SetupCameraTest, TheCameraFollowsTheObjectOfItsTagFromCreation) {
  game::RegisterGameTypes();
  engine::World world;
  world.DefineTag("HeroModel");
  world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  GameObject* model = world.CreateGameObject("Model");
  model->SetTag("HeroModel");
  GameObject* camera = world.CreateGameObject("Camera");
  camera->transform()->SetPosition(Vector3(0.0f, 2.0f, -10.0f));
  // Added before SetupCamera, which fills in this follower as soon as it is created.
  auto* follower = camera->AddComponent<game::FollowXYZ>();
  follower->followWhen = game::FollowXYZ::FollowWhen::EveryFrame;
  camera->AddComponent<game::SetupCamera>();
  EXPECT_EQ(follower->followObject.Get(), model->transform()) << "set when created";
  // The test never sets a tag on SetupCamera, so this is its default.
  EXPECT_EQ(follower->followObjectTag, "HeroModel");

  // The first step runs with the model still at the origin, which makes the distance to keep (0,
  // 2, -10). Moving the model to x = 4 then puts the camera at (4, 2, -10).
  world.Step(0.125f);
  model->transform()->SetPosition(Vector3(4.0f, 0.0f, 0.0f));
  world.Step(0.125f);
  EXPECT_EQ(camera->transform()->position(), Vector3(4.0f, 2.0f, -10.0f)) << "keeping its distance";
}

TEST(SetupCameraTest, WithoutTheTaggedObjectTheFollowerHasNothingToFollow) {
  game::RegisterGameTypes();
  engine::World world;
  world.DefineTag("Hero");
  world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  // Creation callbacks wait for EndBuild, so the tag assigned below is in place when SetupCamera
  // reads it.
  world.BeginBuild();
  GameObject* camera = world.CreateGameObject("Camera");
  auto* follower = camera->AddComponent<game::FollowXYZ>();
  camera->AddComponent<game::SetupCamera>()->followObjectTag = "Hero";
  world.EndBuild();
  EXPECT_EQ(follower->followObject.Get(), nullptr);
  EXPECT_EQ(follower->followObjectTag, "Hero");
  world.Step(0.125f);
  EXPECT_EQ(camera->transform()->position(), Vector3(0.0f));
}

}  // namespace
