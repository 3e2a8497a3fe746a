/*
 * Checks what the dynamic bin does when scenes change: a bin made at the root outlives a load, the
 * newest bin is the one GetInstance() returns, and inactive children are destroyed after a load
 * while active ones stay. Level() describes a scene whose start-up controller drives the post-load
 * phases, Child() hangs an object under the bin, and stepping frames lets the requested load and
 * the purge run.
 */
#include "framework/pooling/dynamic_bin.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "framework/startup/initialisation_controller.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::DynamicBin;

struct DynamicBinTest : testing::Test, pool_testing::PoolTestWorld {
  // A scene as the loader builds it: its start-up controller, which runs the post-load phases.
  engine::SceneLoadRequest Level(const char* name) {
    return {name, "", 2, engine::LoadSceneMode::Single, [](engine::World& w, const engine::Scene&) {
              w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
            }};
  }

  GameObject* Child(const char* name, bool active) {
    GameObject* g = world.CreateGameObject(name);
    g->transform()->SetParent(bin->transform());
    g->SetActive(active);
    return g;
  }
};

TEST_F(DynamicBinTest, ARootBinIsKeptAcrossLoadsAndIsTheInstance) {
  MakeManager();
  EXPECT_TRUE(bin->IsPersistent());
  EXPECT_EQ(DynamicBin::GetInstance(), bin->GetComponent<DynamicBin>());
  // A newer bin replaces the older one.
  GameObject* newer = world.CreateGameObject("NewerBin");
  auto* newerBin = newer->AddComponent<DynamicBin>();
  EXPECT_EQ(DynamicBin::GetInstance(), newerBin);
  world.DestroyImmediate(newer);
  // Destroying the newer bin does not bring the older one back as the instance.
  EXPECT_FALSE(DynamicBin::InstanceExists());
}

TEST_F(DynamicBinTest, AfterEverySceneLoadTheInactiveChildrenAreDestroyed) {
  world.LoadFirstScene(Level("First"));
  MakeManager();
  // Held as Ref, which reads null once the object is destroyed, where a raw pointer would dangle.
  const Ref<GameObject> active(Child("Active", true));
  const Ref<GameObject> inactive(Child("Inactive", false));
  world.RequestSceneLoad(Level("Second"));
  Frames(3);
  EXPECT_NE(active.Get(), nullptr);
  EXPECT_EQ(inactive.Get(), nullptr);

  const Ref<GameObject> later(Child("Later", false));
  world.RequestSceneLoad(Level("Third"));
  Frames(3);
  EXPECT_EQ(later.Get(), nullptr) << "the purge runs after every load";
  EXPECT_NE(active.Get(), nullptr);
}

}  // namespace
