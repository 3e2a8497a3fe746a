/*
 * Checks how a focus node under a camera rig is pulled towards a group of objects for a while and
 * then returns to its place. StartTempFocus enables the follower, which moves the node, and
 * schedules FocusOff; that disables the follower again and starts the glide back to local zero.
 * The tests count fixed steps to look just before and just after each change, and interrupt a
 * focus both while it holds and while it returns.
 */
#include "levels/cameras/temp_focus.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/follow_xyzs.h"
#include "framework/startup/initialisation_controller.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::FollowXYZs;
using game::TempFocus;

constexpr float kFrame = 0.125f;

// A camera rig at z = -10 whose focus node follows nothing until asked, and two objects to frame.
struct TempFocusTest : testing::Test {
  TempFocusTest() {
    game::RegisterGameTypes();
    world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
    GameObject* rig = world.CreateGameObject("Rig");
    rig->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    GameObject* node = world.CreateGameObject("Focus");
    node->transform()->SetParent(rig->transform());
    // Local zero is the node's home; in world space that is the rig's z of -10.
    node->transform()->SetLocalPosition(Vector3(0.0f));
    follower = node->AddComponent<FollowXYZs>();
    follower->followWhen = FollowXYZs::FollowWhen::EveryFrame;
    focus = node->AddComponent<TempFocus>();
    GameObject* a = world.CreateGameObject("A");
    a->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    GameObject* b = world.CreateGameObject("B");
    b->transform()->SetPosition(Vector3(4.0f, 2.0f, 10.0f));
    targets = {a, b};
    // The first frame is over before a test begins, so its step counts start at the focus request.
    Steps(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // The world position, which is what the objects' average is compared with; the way home is
  // judged by the local position.
  [[nodiscard]] Vector3 Node() const { return focus->transform()->position(); }

  engine::World world;
  FollowXYZs* follower = nullptr;
  TempFocus* focus = nullptr;
  std::vector<engine::Ref<GameObject>> targets;
};

TEST_F(TempFocusTest, TheNodeCentresOnTheObjectsKeepingMostOfItsDepthThenGlidesHome) {
  EXPECT_FALSE(follower->enabled()) << "the follower rests until a focus";
  EXPECT_EQ(focus->follow.Get(), follower);
  focus->StartTempFocus(2.0f, 0.5f, targets);
  EXPECT_EQ(focus->originalParent.Get(), focus->transform()->parent());
  Steps(1);
  // Average (2, 1, 10); 85 % of the 20 units of depth kept.
  EXPECT_NEAR(Node().x, 2.0f, 1e-4f);
  EXPECT_NEAR(Node().y, 1.0f, 1e-4f);
  // The depth from -10 to 10 is 20, and 85 % of it is 17, so the node stops at 10 - 17 = -7.
  EXPECT_NEAR(Node().z, -7.0f, 1e-4f);

  // A focus object that goes away no longer pulls the node: the average is of those that exist.
  world.DestroyImmediate(targets[1].Get());
  Steps(1);
  // Only A at (0, 0, 10) is left, so x and y fall back to zero.
  EXPECT_NEAR(Node().x, 0.0f, 1e-4f);
  EXPECT_NEAR(Node().y, 0.0f, 1e-4f);

  // totalTime 2 with blends of 0.5 holds for 1 s from the request, then returns over 0.5 s.
  Steps(5);
  // Seven steps make 0.875 s, still short of the 1 s hold; the eighth reaches it and switches the
  // follower off.
  EXPECT_TRUE(follower->enabled());
  Steps(1);
  EXPECT_FALSE(follower->enabled());
  EXPECT_GT(focus->transform()->localPosition().z, 0.0f) << "still on the way back";
  // Four steps are the 0.5 s of the return blend.
  Steps(4);
  EXPECT_NEAR(focus->transform()->localPosition().z, 0.0f, 1e-5f);
  EXPECT_NEAR(Node().z, -10.0f, 1e-5f);
}

TEST_F(TempFocusTest, ASecondFocusReplacesTheObjectsAndRestartsTheTimer) {
  focus->StartTempFocus(2.0f, 0.5f, targets);
  Steps(4);
  const std::vector<engine::Ref<GameObject>> second = {targets[1]};
  focus->StartTempFocus(2.0f, 0.5f, second);
  Steps(1);
  // B alone is at (4, 2); were the new list added to the old one, the average would lie elsewhere.
  EXPECT_NEAR(Node().x, 4.0f, 1e-4f);
  EXPECT_NEAR(Node().y, 2.0f, 1e-4f);
  Steps(6);
  // Seven steps (0.875 s) after the second request, but 1.375 s after the first, whose own return
  // was due at 1 s.
  EXPECT_TRUE(follower->enabled()) << "the first focus's return was cancelled";
  EXPECT_TRUE(focus->IsInvoking("FocusOff"));
  Steps(1);
  EXPECT_FALSE(follower->enabled());
}

TEST_F(TempFocusTest, AFocusNoLongerThanItsTwoBlendsReturnsAtOnce) {
  // The hold is 0.8 - 2 × 0.4 = 0 s.
  focus->StartTempFocus(0.8f, 0.4f, targets);
  EXPECT_TRUE(focus->IsInvoking("FocusOff")) << "a zero delay still waits for the next frame";
  EXPECT_TRUE(follower->enabled());
  Steps(1);
  EXPECT_FALSE(follower->enabled());
  EXPECT_FALSE(focus->IsInvoking("FocusOff"));
  Steps(4);
  EXPECT_NEAR(focus->transform()->localPosition().z, 0.0f, 1e-5f);
}

TEST_F(TempFocusTest, AFocusDuringTheReturnStopsTheGlide) {
  focus->StartTempFocus(0.8f, 0.4f, targets);
  // The first step ends the focus and the second falls within the 0.4 s return, so the next
  // request meets a node on its way home.
  Steps(2);
  focus->StartTempFocus(2.0f, 0.5f, targets);
  Steps(1);
  const Vector3 held = Node();
  // The node was no longer at -10 when asked, so the depth is taken from the follower's offset and
  // not from a fixed number.
  EXPECT_NEAR(held.z, 10.0f + follower->offset.z, 1e-4f) << "the depth is measured from where the node was";
  // A glide still running would draw the node towards home during these steps.
  Steps(2);
  EXPECT_NEAR(glm::distance(Node(), held), 0.0f, 1e-5f) << "the follower alone moves the node";
}

}  // namespace
