/*
 * Runs a pooled trail through its life: started at its owner, moved to the pool's bin when it
 * ends, and given back once it has faded. The fixture builds a trail template and an owner that
 * carries the manager, and the tests then start, end or kill trails and step frames. The active
 * flag and the pool's available count show whether a trail went back. Thirty frames make 3 s, so
 * one frame is 0.1 s.
 */
#include "framework/pooling/trail_manager.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/render/trail_renderer.h"
#include "framework/pooling/recycle_object.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::ObjectPoolManager;
using game::RecycleObject;
using game::TrailManager;

struct TrailManagerTest : testing::Test, pool_testing::PoolTestWorld {
  TrailManagerTest() {
    MakeManager();
    trail = Template("Trail");
    // The trail time of 3 s exceeds the recycle timeout of 1 s, so the fade test can tell which of
    // the two decides.
    trail->AddComponent<engine::TrailRenderer>()->time = 3.0f;
    auto* recycle = trail->AddComponent<RecycleObject>();
    recycle->recycleWhen = RecycleObject::RecycleWhen::Custom;
    recycle->onTimeout = true;
    recycle->timeout = 1.0f;
    GameObject* owner = world.CreateGameObject("Rocket");
    owner->transform()->SetPosition(Vector3(2, 0, 0));
    manager = owner->AddComponent<TrailManager>();
    manager->trailTemplate = engine::Ref<GameObject>(trail);
  }

  GameObject* trail = nullptr;
  TrailManager* manager = nullptr;
};

TEST_F(TrailManagerTest, ANewTrailRunsUnderTheTrailParent) {
  GameObject* running = manager->StartNewTrail();
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(manager->HasTrail());
  EXPECT_EQ(running->transform()->parent(), manager->transform()) << "the parent defaults to the manager";
  EXPECT_EQ(running->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(manager->TrailRenderer(), running->GetComponent<engine::TrailRenderer>());
}

TEST_F(TrailManagerTest, AnEndedTrailFadesInTheBinForTheLongerOfItsDelayAndTrailTime) {
  GameObject* running = manager->StartNewTrail();
  Frames(1);
  manager->EndTrail();
  EXPECT_FALSE(manager->HasTrail());
  EXPECT_EQ(running->transform()->parent(), bin->transform());
  // A trail still parented to the manager would be carried along to x = 50.
  manager->transform()->SetPosition(Vector3(50, 0, 0));
  EXPECT_EQ(running->transform()->position(), Vector3(2, 0, 0)) << "left where it was";
  // The delay of 1 s alone would have ended the fade around the tenth of these frames.
  Frames(29);
  EXPECT_TRUE(running->activeSelf());
  Frames(1);
  EXPECT_FALSE(running->activeSelf()) << "after the trail time of 3 s, not the delay of 1 s";
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(trail), 1);
}

TEST_F(TrailManagerTest, StartingANewTrailEndsTheRunningOne) {
  GameObject* first = manager->StartNewTrail();
  GameObject* second = manager->StartNewTrail(Vector3(0, 1, 0), Quaternion(1, 0, 0, 0));
  // The first trail is still fading in the bin and not yet available, so the pool must hand out
  // another object.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->transform()->parent(), bin->transform());
  EXPECT_EQ(manager->currentTrail.Get(), second);
}

TEST_F(TrailManagerTest, AKilledTrailGoesBackAtTheNextCallPass) {
  GameObject* running = manager->StartNewTrail();
  manager->KillTrail();
  EXPECT_FALSE(manager->HasTrail());
  Frames(1);
  EXPECT_FALSE(running->activeSelf());
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(trail), 1);
}

TEST_F(TrailManagerTest, ATrailWithoutRecycleObjectStaysInTheBin) {
  GameObject* plain = Template("PlainTrail");
  manager->trailTemplate = engine::Ref<GameObject>(plain);
  GameObject* running = manager->StartNewTrail();
  manager->EndTrail();
  // These 5 s outlast the 3 s fade of the other template, yet without a RecycleObject nothing
  // gives the trail back.
  Frames(50);
  EXPECT_TRUE(running->activeSelf());
  EXPECT_EQ(running->transform()->parent(), bin->transform());
}

TEST_F(TrailManagerTest, ADisabledManagerOrOneWithoutTemplateStartsNothing) {
  manager->SetEnabled(false);
  EXPECT_EQ(manager->StartNewTrail(), nullptr);
  manager->SetEnabled(true);
  // The manager is enabled again first, so the second null comes from the missing template alone.
  manager->trailTemplate.Reset();
  EXPECT_EQ(manager->StartNewTrail(), nullptr);
  manager->EndTrail();
  manager->KillTrail();
  EXPECT_FALSE(manager->HasTrail());
}

}  // namespace
