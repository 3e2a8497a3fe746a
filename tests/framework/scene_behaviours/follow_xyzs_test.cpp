/*
 * Checks a component that moves its object to the mean position of a list of objects. Make builds
 * the world with A at x 0 and B at x 10, so the plain mean is 5, and runs the test's own settings
 * last so that they override the shared ones. Steps of the world then drive the following, and the
 * tests read the result through FocusX or GetAveragePosition.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/scene_behaviours/follow_xyzs.h"
#include "tests/framework/scene_behaviours/follow_test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using follow_testing::FollowWorld;
using game::FollowXYZs;

struct FollowXYZsTest : testing::Test {
  void Make(const std::function<void(FollowXYZs&)>& setUp) {
    fixture = std::make_unique<FollowWorld>([&](World& w) {
      a = FollowWorld::At(w, "A", {0, 0, 0});
      b = FollowWorld::At(w, "B", {10, 0, 0});
      follow = FollowWorld::At(w, "Focus", {0, 0, 0})->AddComponent<FollowXYZs>();
      follow->followObjects = {engine::Ref<GameObject>(a), engine::Ref<GameObject>(b)};
      follow->followWhen = FollowXYZs::FollowWhen::EveryFrame;
      follow->useOffset = false;
      setUp(*follow);
    });
  }
  [[nodiscard]] float FocusX() const { return follow->transform()->position().x; }

  std::unique_ptr<FollowWorld> fixture;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  FollowXYZs* follow = nullptr;
};

TEST_F(FollowXYZsTest, FollowsTheMeanOfTheObjectsThatStillExist) {
  Make([](FollowXYZs&) {});
  fixture->world.Step(0.02f);
  EXPECT_FLOAT_EQ(FocusX(), 5.0f);
  fixture->world.DestroyImmediate(a);
  EXPECT_FLOAT_EQ(follow->GetAveragePosition().x, 10.0f);
  fixture->world.Step(0.02f);
  EXPECT_FLOAT_EQ(FocusX(), 10.0f);
  fixture->world.DestroyImmediate(b);
  // With nothing left to average the result is the zero vector, not a division by zero.
  EXPECT_EQ(follow->GetAveragePosition(), Vector3(0.0f));
}

TEST_F(FollowXYZsTest, MinMaxBoundsAroundTheParent) {
  Make([](FollowXYZs& f) {
    f.useMinMax = true;
    f.minVector = {-3, -1, -1};
    f.maxVector = {3, 1, 1};
  });
  fixture->world.Step(0.02f);
  // The mean of 5 lies beyond the upper bound, so x stops at 3.
  EXPECT_FLOAT_EQ(FocusX(), 3.0f);
}

TEST_F(FollowXYZsTest, SmoothingMovesHalfTheRemainingWayPerFollow) {
  Make([](FollowXYZs& f) {
    f.smoothFollow = true;
    f.smoothingWeight = 0.5f;
  });
  // The first frame follows from its first-frame step and again in its update.
  fixture->world.Step(0.02f);
  // Two follows in one frame go 0 to 2.5 to 3.75; the next frame follows once, to 4.375.
  EXPECT_FLOAT_EQ(FocusX(), 3.75f);
  fixture->world.Step(0.02f);
  EXPECT_FLOAT_EQ(FocusX(), 4.375f);
}

TEST_F(FollowXYZsTest, TagSearchFindsEveryActiveBearerAndReportsAnUndefinedTag) {
  // Must exist before the world is built, so that an error logged during the build is caught too.
  engine::LogCapture log;
  fixture = std::make_unique<FollowWorld>([&](World& w) {
    FollowWorld::At(w, "T1", {2, 0, 0})->SetTag("Target");
    FollowWorld::At(w, "T2", {4, 0, 0})->SetTag("Target");
    follow = FollowWorld::At(w, "Focus", {0, 0, 0})->AddComponent<FollowXYZs>();
    follow->followObjectTag = "Target";
    w.CreateGameObject("Bad")->AddComponent<FollowXYZs>()->followObjectTag = "Nowhere";
  });
  fixture->world.Step(0.02f);
  EXPECT_EQ(follow->followObjects.size(), 2u);
  EXPECT_FLOAT_EQ(follow->GetAveragePosition().x, 3.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FollowXYZs.Awake(): followObjectTag Nowhere does not exist."));
}

}  // namespace
