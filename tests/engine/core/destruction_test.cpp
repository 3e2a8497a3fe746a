/*
 * Exercises the ways an object or component can leave a World: deferred, timed and immediate
 * destruction, and what Ref handles, searches, messages and hooks see at each point. Watcher
 * writes its callbacks into the log behind g_log, which the fixture points at its own log before a
 * test body runs. The deferred tests take a Ref, call Destroy, then Step the world so that the end
 * of the frame can free the target. The last test destroys objects from inside their own hooks,
 * where the engine is still in the middle of a call on them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/event_log.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Behaviours have no link to the fixture, so they log through this pointer. It must point to a
// live log before a hook can fire.
testing_support::EventLog* g_log = nullptr;

class Watcher : public Behaviour {
 public:
  void Update() override { g_log->Add(GetName() + ":Update"); }
  void OnPing() { g_log->Add(GetName() + ":OnPing"); }
  void Tick() { g_log->Add(GetName() + ":Tick"); }
  void OnDisable() override { g_log->Add(GetName() + ":OnDisable"); }
  void OnDestroy() override { g_log->Add(GetName() + ":OnDestroy"); }
};

// The static flag limits registration to one run per process, however many fixtures are built.
// Invoke and SendMessage find Tick and OnPing by the names given here.
void RegisterWatcher() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Watcher, Behaviour>("Watcher").Method("OnPing", &Watcher::OnPing).Method("Tick", &Watcher::Tick);
}

struct DestructionTest : testing::Test {
  DestructionTest() {
    RegisterWatcher();
    g_log = &log;
  }
  // Declared before world, so it is destroyed after it: a hook fired while the world is torn down
  // would still find a live log.
  testing_support::EventLog log;
  World world;
};

TEST_F(DestructionTest, DestroyedObjectStaysUntilTheEndOfTheFrameThenEveryRefReadsNull) {
  GameObject* parent = world.CreateGameObject("Parent");
  GameObject* child = world.CreateGameObject("Child");
  child->transform()->SetParent(parent->transform());
  auto* w = child->AddComponent<Watcher>();
  w->Invoke("Tick", 0.0f);
  world.Step(0.02f);
  log.Clear();

  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Watcher> watcherRef(w);
  Ref<engine::Transform> transformRef(child->transform());
  // This call falls due in the next Step, where delayed calls come after Update. The killer's
  // Destroy in Update gets there first, so Tick must stay out of the log.
  w->Invoke("Tick", 0.0f);

  struct Killer : Behaviour {
    GameObject* target = nullptr;
    std::size_t childrenSeen = 0;
    void Update() override {
      // The pointer is cleared after use, so later frames return here and do not touch the freed
      // parent.
      if (!target) return;
      gameObject()->world().Destroy(target);
      // The loop over children still sees them until the end of the frame.
      childrenSeen = target->transform()->children().size();
      target = nullptr;
    }
  };
  auto* killer = world.CreateGameObject("Killer")->AddComponent<Killer>();
  killer->target = parent;
  world.Step(0.02f);  // the killer starts
  world.Step(0.02f);  // the killer destroys during Update

  EXPECT_EQ(killer->childrenSeen, 1u);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(watcherRef);
  EXPECT_FALSE(transformRef);
  EXPECT_TRUE(childRef.IsSet()) << "a freed ref still has its identity";
  EXPECT_FALSE(log.Has("Child:Tick")) << "no delayed call after destruction";
  EXPECT_TRUE(log.Has("Child:OnDisable"));
  EXPECT_TRUE(log.Has("Child:OnDestroy"));
  EXPECT_EQ(world.Find("Child"), nullptr);
}

TEST_F(DestructionTest, MarkedObjectGetsNoHookOrMessageButIsReadable) {
  GameObject* g = world.CreateGameObject("G");
  g->AddComponent<Watcher>();
  world.Step(0.02f);
  log.Clear();
  Ref<GameObject> ref(g);
  world.Destroy(g);
  EXPECT_TRUE(ref) << "readable until the end of the frame";
  EXPECT_TRUE(g->IsDestroyed());
  g->SendMessage("OnPing", engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(world.Find("G"), nullptr) << "skipped by searches";
  world.Step(0.02f);
  // The exact match also proves absence: neither G:OnPing from the message nor G:Update from the
  // last Step may appear.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"G:OnDisable", "G:OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, DestroyImmediateFreesAtOnceAndSingleComponentsCanGo) {
  GameObject* g = world.CreateGameObject("G");
  auto* w = g->AddComponent<Watcher>();
  Ref<Watcher> ref(w);
  // Only the component is marked; the object and its Transform must outlast the Step.
  world.Destroy(w);
  EXPECT_TRUE(ref);
  world.Step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g->GetComponent<Watcher>(), nullptr);
  EXPECT_NE(g->transform(), nullptr);

  Ref<GameObject> gref(g);
  world.DestroyImmediate(g);
  EXPECT_FALSE(gref);
}

TEST_F(DestructionTest, DelayedDestroyWaitsForGameTime) {
  GameObject* g = world.CreateGameObject("G");
  Ref<GameObject> ref(g);
  world.Destroy(g, 0.1f);
  // Four steps make 0.08, short of the 0.1 delay; the fifth reaches it.
  for (int i = 0; i < 4; ++i) world.Step(0.02f);
  EXPECT_TRUE(ref);
  world.Step(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, SlotsAreReusedWithoutReviving) {
  GameObject* a = world.CreateGameObject("A");
  Ref<GameObject> old(a);
  world.DestroyImmediate(a);
  GameObject* b = world.CreateGameObject("B");
  EXPECT_FALSE(old);
  // Even if B takes over A's slot, a Ref to A must not compare equal to a Ref to B.
  EXPECT_NE(old, Ref<GameObject>(b));
}

TEST_F(DestructionTest, TheTransformCannotBeDestroyedAlone) {
  GameObject* g = world.CreateGameObject("G");
  engine::LogCapture capture;
  world.Destroy(g->transform());
  world.Step(0.02f);
  EXPECT_NE(g->transform(), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

}  // namespace

namespace {

struct SelfRemover : engine::Behaviour {
  void Awake() override { gameObject()->world().DestroyImmediate(gameObject()); }
};

struct DisableRemover : engine::Behaviour {
  void OnDisable() override { gameObject()->world().DestroyImmediate(gameObject()); }
};

TEST(DestroyInsideHooksTest, AnObjectDestroyedAtOnceByItsOwnHooksIsLeftAlone) {
  RegisterWatcher();
  testing_support::EventLog log;
  g_log = &log;
  World world;
  GameObject* templ = world.CreateAssetObject("T");
  // Asset objects run no hooks, so the template survives this. On the copy, SelfRemover's Awake
  // comes ahead of Watcher's and frees the object inside Instantiate.
  templ->AddComponent<SelfRemover>();
  templ->AddComponent<Watcher>();
  // The object is already gone when this returns, so copy is not dereferenced and the check goes
  // by name.
  GameObject* copy = world.Instantiate(*templ);
  (void)copy;
  EXPECT_EQ(world.Find("T(Clone)"), nullptr);

  GameObject* live = world.CreateGameObject("Live");
  live->AddComponent<SelfRemover>();
  EXPECT_EQ(world.Find("Live"), nullptr);

  GameObject* g = world.CreateGameObject("G");
  g->AddComponent<DisableRemover>();
  g->AddComponent<Watcher>();
  engine::Ref<GameObject> ref(g);
  g->SetActive(false);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.Has("G:OnDestroy"));
  // One more frame, so that a pass still holding a freed behaviour would run into it here.
  world.Step(0.02f);
}

}  // namespace
