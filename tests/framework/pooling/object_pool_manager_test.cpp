/*
 * Tests the pool manager and its pools, mainly through the manager's static calls: an instance is
 * taken, given back, swept or pre-allocated, and the test then reads its parent, active state,
 * counters and log lines. A pooled instance is either handed out (recorded by the manager, found
 * with PoolOf) or idle (queued in its pool). PoolProbe, carried by the bullet template and its
 * copies, counts the messages that arrive on the way. MakeManager() has to come before the first
 * Take() unless a test is about having no manager.
 */
#include "framework/pooling/object_pool_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/services/platform.h"
#include "framework/pooling/object_pool.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;
using game::ObjectPool;
using game::ObjectPoolManager;

enum class OnSweep : int { Nothing = 0, Deactivate = 1, GiveBack = 2 };

// Counts the first-frame steps and the pool's messages; answers the sweep as its case says.
class PoolProbe : public Behaviour {
 public:
  // Kept as an int and registered as a field, so a value set on the template reaches the copies
  // made from it.
  int onSweep = 0;
  int starts = 0;
  int sweeps = 0;
  int preAllocates = 0;

  // Reached in two ways: by the engine in an instance's first frame, and by the "Start" the pool
  // sends when it hands out a reused instance.
  void Start() override { ++starts; }
  void OnPreAllocate() { ++preAllocates; }
  void OnEndOfLevelAutoPool() {
    ++sweeps;
    switch (static_cast<OnSweep>(onSweep)) {
      case OnSweep::Nothing: break;
      case OnSweep::Deactivate: gameObject()->SetActive(false); break;
      case OnSweep::GiveBack: ObjectPoolManager::DestroyPooled(gameObject()); break;
    }
  }
};

// The fixture's constructor runs once per test, so the static flag keeps the class from being
// registered a second time.
void RegisterProbe() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<PoolProbe, Behaviour>("PoolProbe")
      .Field("onSweep", &PoolProbe::onSweep)
      .Method("OnPreAllocate", &PoolProbe::OnPreAllocate)
      .Method("OnEndOfLevelAutoPool", &PoolProbe::OnEndOfLevelAutoPool);
}

const Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

struct ObjectPoolManagerTest : testing::Test, pool_testing::PoolTestWorld {
  // The PoolTestWorld base is built first, so the world and the game types exist before the probe
  // is registered and the template is made. Tests that need a manager call MakeManager()
  // themselves.
  ObjectPoolManagerTest() {
    RegisterProbe();
    bullet = Template("Bullet");
    bullet->AddComponent<PoolProbe>();
  }

  GameObject* Take(const Vector3& at = Vector3(0.0f)) {
    return ObjectPoolManager::InstantiatePooled(bullet, at, kNoRotation);
  }
  static PoolProbe& Probe(GameObject* g) { return *g->GetComponent<PoolProbe>(); }
  // Dereferences the result of FindPool(), so a pool for the bullet must exist already: call it
  // after a Take() or a PreAllocatePool().
  ObjectPool& BulletPool() const { return *manager->FindPool(bullet); }

  GameObject* bullet = nullptr;
};

TEST_F(ObjectPoolManagerTest, TheFirstRequestsMakeOnePoolAndNumberTheNewInstances) {
  MakeManager();
  GameObject* first = Take(Vector3(1, 2, 3));
  GameObject* second = Take();

  ObjectPool* pool = manager->FindPool(bullet);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "Bullet Pool");
  EXPECT_EQ(pool->transform()->parent(), manager->transform());
  EXPECT_EQ(pool->InstanciatedCount(), 2);
  EXPECT_TRUE(first->name().ends_with("1")) << first->name();
  EXPECT_TRUE(second->name().ends_with("2")) << second->name();
  // A new instance is made where it is asked for and left there, active, and gets no "Start".
  EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(first->transform()->parent(), nullptr);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(Probe(first).starts, 0);
  EXPECT_EQ(manager->PoolOf(first), pool);
  Frames(1);
  EXPECT_EQ(Probe(first).starts, 1) << "the engine runs a new instance's first frame";
}

// The idle instances form a first-in, first-out queue: giving back a, b, c queues them in that
// order, and the next three requests take them from the front.
TEST_F(ObjectPoolManagerTest, InstancesGivenBackInOrderComeOutAgainInTheSameOrder) {
  MakeManager();
  GameObject* a = Take();
  GameObject* b = Take();
  GameObject* c = Take();
  Frames(1);
  for (GameObject* g : {a, b, c}) ObjectPoolManager::DestroyPooled(g);

  for (GameObject* g : {a, b, c}) {
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform()->parent(), BulletPool().transform());
    EXPECT_EQ(g->transform()->localPosition(), Vector3(0.0f));
  }
  EXPECT_EQ(BulletPool().Count(), 3);

  EXPECT_EQ(Take(Vector3(5, 0, 0)), a);
  EXPECT_EQ(Take(), b);
  EXPECT_EQ(Take(), c);
  EXPECT_EQ(BulletPool().InstanciatedCount(), 3) << "reuse makes nothing";
  // Reuse moves the instance out of the pool object and under the bin, whereas a newly made one
  // stays at the root.
  EXPECT_EQ(a->transform()->parent(), bin->transform());
  EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 0));
  EXPECT_TRUE(a->activeInHierarchy());
}

// Traced count of starts: 1 after the engine's first frame, still 1 while idle, 2 as soon as the
// instance is handed out again, and still 2 after more frames.
TEST_F(ObjectPoolManagerTest, StartIsSentAgainOnlyOnReuse) {
  MakeManager();
  GameObject* a = Take();
  Frames(2);
  ASSERT_EQ(Probe(a).starts, 1);
  ObjectPoolManager::DestroyPooled(a);
  Frames(1);
  EXPECT_EQ(Probe(a).starts, 1) << "an idle instance runs nothing";
  ASSERT_EQ(Take(), a);
  EXPECT_EQ(Probe(a).starts, 2) << "inside the hand-out";
  Frames(2);
  EXPECT_EQ(Probe(a).starts, 2) << "no second first frame from the engine";
}

// The instance goes out twice with no frame in between. The "Start" sent on the second hand-out
// counts as its first frame, so the engine must not add another: starts is 1, not 2.
TEST_F(ObjectPoolManagerTest, AnInstanceGivenBackBeforeItsFirstFrameGetsOneFirstFrameOnReuse) {
  MakeManager();
  GameObject* a = Take();
  ObjectPoolManager::DestroyPooled(a);
  ASSERT_EQ(Take(), a);
  EXPECT_EQ(Probe(a).starts, 1);
  Frames(2);
  EXPECT_EQ(Probe(a).starts, 1);
}

// Unlike an instance that was given back, a pre-allocated one has not been out before, so Take()
// sends it no "Start"; activating it lets the engine run its first frame in the next step.
TEST_F(ObjectPoolManagerTest, APreAllocatedInstanceRunsItsFirstFrameOnItsFirstActivation) {
  MakeManager();
  ObjectPoolManager::PreAllocatePool(bullet, 2);
  ObjectPool& pool = BulletPool();
  EXPECT_EQ(pool.InstanciatedCount(), 2);
  EXPECT_EQ(pool.Count(), 2);
  ASSERT_EQ(pool.unused().size(), 2u);
  GameObject* idle = pool.unused().front().Get();
  EXPECT_FALSE(idle->activeSelf());
  EXPECT_EQ(Probe(idle).preAllocates, 1);
  Frames(1);
  EXPECT_EQ(Probe(idle).starts, 0) << "made and put away before any first frame";

  GameObject* taken = Take();
  ASSERT_EQ(taken, idle);
  EXPECT_EQ(pool.unused().size(), 1u);
  EXPECT_EQ(Probe(taken).starts, 0) << "no \"Start\" for a never-used instance";
  Frames(1);
  EXPECT_EQ(Probe(taken).starts, 1);
}

TEST_F(ObjectPoolManagerTest, PreAllocationAdoptsChildrenAuthoredUnderThePoolObject) {
  MakeManager();
  GameObject* poolObject = world.CreateGameObject("Authored Pool");
  poolObject->transform()->SetParent(manager->transform());
  GameObject* authored = world.Instantiate(*bullet);
  authored->transform()->SetParent(poolObject->transform());
  auto* pool = poolObject->AddComponent<ObjectPool>();
  pool->preAllocateTemplate = engine::Ref<GameObject>(bullet);
  // The count is a total that includes adopted children: one authored child plus two new copies
  // gives 3.
  pool->preAllocateCount = 3;

  pool->StartPreAllocate();
  EXPECT_EQ(manager->FindPool(bullet), pool);
  EXPECT_EQ(pool->InstanciatedCount(), 3);
  EXPECT_EQ(pool->Count(), 3);
  EXPECT_EQ(Probe(authored).preAllocates, 1);
  EXPECT_FALSE(authored->activeSelf());
  EXPECT_EQ(Take(), authored) << "the adopted child is the oldest idle instance";
}

TEST_F(ObjectPoolManagerTest, AuthoredPoolObjectsAreCopiedUnderTheManagerUnlessTheirTemplateIsServed) {
  MakeManager();
  GameObject* authored = Template("Bullets");
  auto* pool = authored->AddComponent<ObjectPool>();
  pool->preAllocateTemplate = engine::Ref<GameObject>(bullet);
  pool->preAllocateCount = 2;
  // The same pool object twice and an empty entry: the duplicate and the empty one must add
  // nothing, so one copy is made.
  manager->objectPoolTemplates = {engine::Ref<GameObject>(authored), engine::Ref<GameObject>(authored),
                                  engine::Ref<GameObject>()};
  const int before = manager->transform()->childCount();
  manager->InstantiateObjectPools("ObjectPools");
  ASSERT_EQ(manager->transform()->childCount(), before + 1) << "each template once";
  auto* copy = manager->transform()->GetChild(before)->gameObject()->GetComponent<ObjectPool>();
  EXPECT_EQ(copy->PoolTemplate(), bullet);

  copy->StartPreAllocate();
  EXPECT_EQ(manager->FindPool(bullet), copy);
  EXPECT_EQ(copy->Count(), 2);
  // After StartPreAllocate() the copy serves the bullet, so a second call finds the template taken
  // and adds no child.
  manager->InstantiateObjectPools("ObjectPools");
  EXPECT_EQ(manager->transform()->childCount(), before + 1) << "its template has a pool now";
}

TEST_F(ObjectPoolManagerTest, WithoutRunTimePoolsEachRequestIsAPlainCopyThatIsSetAsideNotDestroyed) {
  MakeManager();
  // With this off a request without a pool falls back to a plain copy: no pool is made and the
  // manager keeps no record of the copy, so giving it back later cannot queue it.
  manager->createNewPoolsAtRunTime = false;
  manager->warnOnNoPool = true;
  LogCapture log;
  GameObject* a = Take();
  GameObject* b = Take();
  EXPECT_NE(a, b);
  EXPECT_EQ(manager->FindPool(bullet), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ObjectPoolManager.InternalCreate(): Creating non pooled object. Bullet"));
  EXPECT_EQ(manager->HandedOutCount(), 0u) << "plain copies are not recorded";

  a->transform()->SetParent(bin->transform());
  ObjectPoolManager::DestroyPooled(a);
  Frames(1);
  ASSERT_NE(engine::Ref<GameObject>(a).Get(), nullptr) << "not destroyed";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(ObjectPoolManagerTest, WithPoolingOffCopiesAreMadeAndDestroyedPlainly) {
  MakeManager();
  ObjectPoolManager::SetEnablePooling(false);
  GameObject* a = Take(Vector3(0, 4, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->position(), Vector3(0, 4, 0));
  EXPECT_EQ(manager->FindPool(bullet), nullptr);
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(bullet), 0);
  EXPECT_EQ(ObjectPoolManager::GetAllocatedCount(bullet), 0);
  const engine::Ref<GameObject> ref(a);
  ObjectPoolManager::DestroyPooled(a);
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectPoolManagerTest, WithPoolingOffAndNoManagerGivingBackDoesNothing) {
  ObjectPoolManager::SetEnablePooling(false);
  GameObject* a = Take();
  ASSERT_NE(a, nullptr) << "pooling off needs no manager to create";
  ObjectPoolManager::DestroyPooled(a);
  Frames(1);
  EXPECT_TRUE(a->activeSelf());
}

// Creating, counting and pre-allocating log an error, with null or 0 as the result where there is
// one; giving back, at once or delayed, and the sweep stay silent.
TEST_F(ObjectPoolManagerTest, WithoutAManagerEveryCallLogsOrDoesNothing) {
  LogCapture log;
  EXPECT_EQ(Take(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ObjectPoolManager.Instantiate(): Could not create instance because ObjectPoolManager is null."));
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(bullet), 0);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "ObjectPoolManager.GetAvailableCount(): Could not get available count because ObjectPoolManager is null."));
  EXPECT_EQ(ObjectPoolManager::GetAllocatedCount(bullet), 0);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "ObjectPoolManager.GetAllocatedCount(): Could not get allocated count because ObjectPoolManager is null."));
  ObjectPoolManager::PreAllocatePool(bullet, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ObjectPoolManager.PreAllocatePool(): Could not pre allocate because ObjectPoolManager is null."));
  const std::size_t lines = log.Lines().size();
  GameObject* loose = world.CreateGameObject("Loose");
  ObjectPoolManager::DestroyPooled(loose);
  ObjectPoolManager::DestroyPooled(loose, 1.0f);
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_EQ(log.Lines().size(), lines);
  EXPECT_TRUE(loose->activeSelf());
}

TEST_F(ObjectPoolManagerTest, AfterTheApplicationQuitsThereIsNoManager) {
  MakeManager();
  world.Quit();
  EXPECT_FALSE(ObjectPoolManager::InstanceExists());
  EXPECT_TRUE(ObjectPoolManager::applicationClosing());
  LogCapture log;
  EXPECT_EQ(Take(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ObjectPoolManager.Instantiate(): Could not create instance because ObjectPoolManager is null."));
}

// The newcomer marks its whole game object destroyed as soon as the component is added, and the
// first manager stays the instance. The Ref reads null after the next frame.
TEST_F(ObjectPoolManagerTest, ASecondManagerDestroysItsOwnObject) {
  MakeManager();
  GameObject* second = world.CreateGameObject("SecondManager");
  const engine::Ref<GameObject> ref(second);
  second->AddComponent<ObjectPoolManager>();
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(ObjectPoolManager::instance(), manager);
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectPoolManagerTest, TheManagerTakesTheTaggedBinAsTheParentOfReusedInstances) {
  MakeManager();
  EXPECT_EQ(manager->dynamicBin.Get(), bin->transform());
}

TEST_F(ObjectPoolManagerTest, AMissingTemplateYieldsNothing) {
  MakeManager();
  LogCapture log;
  EXPECT_EQ(ObjectPoolManager::InstantiatePooled(nullptr, Vector3(0.0f), kNoRotation), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ObjectPoolManager.InstantiatePooled(): Could not create instance because the template is missing."));
  EXPECT_EQ(manager->HandedOutCount(), 0u);
}

struct DoubleGiveBack {
  bool debug = false;
  friend std::ostream& operator<<(std::ostream& os, const DoubleGiveBack& c) {
    return os << (c.debug ? "with debugPoolManager" : "without debugPoolManager");
  }
};

struct ObjectPoolDoubleGiveBackTest : ObjectPoolManagerTest, testing::WithParamInterface<DoubleGiveBack> {};

// The first give-back queues the instance and ends its record as handed out. The second therefore
// treats it as non-pooled: it is deactivated and moved to the root, while its one queue entry
// stays valid, so the next Take() still returns it.
TEST_P(ObjectPoolDoubleGiveBackTest, TheInstanceStaysQueuedOnceAndIsLoggedOnlyWhenDebugging) {
  MakeManager();
  manager->debugPoolManager = GetParam().debug;
  GameObject* a = Take();
  ObjectPoolManager::DestroyPooled(a);
  LogCapture log;
  ObjectPoolManager::DestroyPooled(a);

  const std::string line = "ObjectPoolManager.InternalDestroy(): Destroying non-pooled object " + a->name() + ".";
  EXPECT_EQ(log.Contains(LogLevel::Error, line), GetParam().debug);
  EXPECT_EQ(log.Count(LogLevel::Error), GetParam().debug ? 1u : 0u);
  EXPECT_EQ(BulletPool().Count(), 1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), nullptr) << "set aside as a root object";

  EXPECT_EQ(Take(), a);
  // A second queue entry would show here: next would equal a, and the pool would have made 1
  // instance instead of 2.
  GameObject* next = Take();
  EXPECT_NE(next, a) << "handed out once";
  EXPECT_EQ(BulletPool().InstanciatedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Debug, ObjectPoolDoubleGiveBackTest, testing::Values(DoubleGiveBack{false}, DoubleGiveBack{true}));

TEST_F(ObjectPoolManagerTest, DebugLinesNameThePoolAndTheGiveBack) {
  MakeManager();
  manager->debugPoolManager = true;
  // Both the flag and the capture must be in place before the first Take(), because that call
  // creates the pool and logs it.
  LogCapture log;
  GameObject* a = Take();
  ObjectPoolManager::DestroyPooled(a);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ObjectPoolManager.CreatePool() pool created for Bullet"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Recyling object " + a->name()));
}

TEST_F(ObjectPoolManagerTest, AnIdleInstanceGivenToRecycleIsRefused) {
  MakeManager();
  GameObject* a = Take();
  ObjectPoolManager::DestroyPooled(a);
  LogCapture log;
  // Called on the pool directly, past the manager's record of what is out, so the pool's own check
  // has to refuse the duplicate and keep the queue at one entry.
  BulletPool().Recycle(a);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "This object is already recycled. Game object name: " + a->name() + "."));
  EXPECT_EQ(BulletPool().Count(), 1);
}

// Destroyed instances leave dead entries in the queue. With a dead and b alive, Take() drops the
// front and returns b; with b dead as well, nothing usable is left, so the pool logs an error and
// makes a new instance.
TEST_F(ObjectPoolManagerTest, DestroyedIdleInstancesAreSkippedAndAQueueOfOnlyThoseIsReported) {
  MakeManager();
  GameObject* a = Take();
  GameObject* b = Take();
  ObjectPoolManager::DestroyPooled(a);
  ObjectPoolManager::DestroyPooled(b);
  world.DestroyImmediate(a);
  EXPECT_EQ(Take(), b) << "the destroyed front entry is dropped";

  ObjectPoolManager::DestroyPooled(b);
  world.DestroyImmediate(b);
  engine::Platform::SetDebugBuild(true);
  BulletPool().warnOnPoolGrowth = true;
  LogCapture log;
  GameObject* fresh = Take();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ObjectPool.Instanciate(): One or more null object got into this pool. pool name: Bullet Pool"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "ObjectPool.Instanciate(): Not enough objects in the pool. Allocating new object Bullet number 1."));
  EXPECT_EQ(BulletPool().InstanciatedCount(), 3);
  // Having come through a queue that was not empty, the new instance is treated like a reused one:
  // it goes under the bin, not to the root.
  EXPECT_EQ(fresh->transform()->parent(), bin->transform());
  EXPECT_EQ(Probe(fresh).starts, 1) << "it is sent \"Start\" like a reused instance, and that is its first frame";
  Frames(1);
  EXPECT_EQ(Probe(fresh).starts, 1);
}

// The second instance is made without a warning because the build is not a debug one. The third
// logs a total of 3 but warning 1, so silent growth does not advance the warning number.
TEST_F(ObjectPoolManagerTest, GrowthWarningsCountInDevelopmentBuildsOnly) {
  MakeManager();
  Take();
  BulletPool().warnOnPoolGrowth = true;
  {
    LogCapture log;
    Take();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  }
  engine::Platform::SetDebugBuild(true);
  LogCapture log;
  Take();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "ObjectPool.Instanciate(): Not enough objects in the pool. Allocating new object Bullet "
                           "instanciatedCount 3 warning 1."));
}

// Available means idle now; allocated means made so far, whether idle or out. Two taken and one
// given back read as 1 and 2.
TEST_F(ObjectPoolManagerTest, CountsAnswerThePoolOfTheTemplate) {
  MakeManager();
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(bullet), 0);
  GameObject* a = Take();
  Take();
  ObjectPoolManager::DestroyPooled(a);
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(bullet), 1);
  EXPECT_EQ(ObjectPoolManager::GetAllocatedCount(bullet), 2);
}

TEST_F(ObjectPoolManagerTest, ADelayedGiveBackWaitsGameTime) {
  MakeManager();
  GameObject* a = Take();
  GameObject* b = Take();
  ObjectPoolManager::DestroyPooled(a, 0.0f);
  EXPECT_FALSE(a->activeSelf()) << "no delay gives back at once";
  ObjectPoolManager::DestroyPooled(b, 0.5f);
  // Steps are 0.1 s: at 0.4 s the instance is still out, and by 0.6 s it is back. No check falls
  // on the fifth frame, where rounding could decide.
  Frames(4);
  EXPECT_TRUE(b->activeSelf());
  Frames(2);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(BulletPool().Count(), 2);
}

// The level-end sweep: where each handed-out instance ends up.
enum class Place { InPool, UnderBinActive, UnderBinInactive, RootInactive };

struct SweepCase {
  const char* name;
  bool activeBefore;
  bool reclaim;
  OnSweep handler;
  Place place;
  int messages;     // "OnEndOfLevelAutoPool" received
  bool stillOut;    // still recorded as handed out
  friend std::ostream& operator<<(std::ostream& os, const SweepCase& c) { return os << c.name; }
};

// In a pool that reclaims, the state after the message decides: an instance still active is
// returned by the sweep, one that is inactive and still recorded moves to the root and stays
// recorded, and one that gave itself back is left in its pool. So an active instance with
// Deactivate ends like an inactive one with Nothing.
constexpr SweepCase kSweepCases[] = {
    {"ActiveSilentIsReturned", true, true, OnSweep::Nothing, Place::InPool, 1, false},
    {"ActiveReturningItselfIsReturnedOnce", true, true, OnSweep::GiveBack, Place::InPool, 1, false},
    {"ActiveDeactivatedByItsHandlerStaysOut", true, true, OnSweep::Deactivate, Place::RootInactive, 1, true},
    {"InactiveIsDetachedButNotReturned", false, true, OnSweep::Nothing, Place::RootInactive, 1, true},
    {"InactiveReturningItselfIsReturned", false, true, OnSweep::GiveBack, Place::InPool, 1, false},
    {"ActiveOfAPoolThatDoesNotReclaimIsLeft", true, false, OnSweep::GiveBack, Place::UnderBinActive, 0, true},
    {"InactiveOfAPoolThatDoesNotReclaimIsLeft", false, false, OnSweep::Nothing, Place::UnderBinInactive, 0, true},
};

struct EndOfLevelSweepTest : ObjectPoolManagerTest, testing::WithParamInterface<SweepCase> {};

TEST_P(EndOfLevelSweepTest, EachInstanceEndsInItsPlace) {
  const SweepCase& c = GetParam();
  MakeManager();
  Probe(bullet).onSweep = static_cast<int>(c.handler);
  GameObject* out = Take();
  ObjectPoolManager::DestroyPooled(out);
  // A reused instance, so that it sits under the bin.
  ASSERT_EQ(Take(), out);
  BulletPool().reclaimOnPoolDisable = c.reclaim;
  out->SetActive(c.activeBefore);
  // The second hand-out has already sent a "Start", so the sweep is measured against this value,
  // not against 0.
  const int startsBefore = Probe(out).starts;

  ObjectPoolManager::EndOfLevelAutoPool();

  EXPECT_EQ(Probe(out).sweeps, c.messages);
  EXPECT_EQ(manager->PoolOf(out) != nullptr, c.stillOut);
  switch (c.place) {
    case Place::InPool:
      EXPECT_EQ(out->transform()->parent(), BulletPool().transform());
      EXPECT_FALSE(out->activeSelf());
      break;
    case Place::UnderBinActive:
      EXPECT_EQ(out->transform()->parent(), bin->transform());
      EXPECT_TRUE(out->activeSelf());
      break;
    case Place::UnderBinInactive:
      EXPECT_EQ(out->transform()->parent(), bin->transform());
      EXPECT_FALSE(out->activeSelf());
      break;
    case Place::RootInactive:
      EXPECT_EQ(out->transform()->parent(), nullptr);
      EXPECT_FALSE(out->activeSelf());
      break;
  }
  // GiveBack queues the instance from inside its own message; were the sweep to return it again,
  // the count would be 2.
  EXPECT_EQ(BulletPool().Count(), c.place == Place::InPool ? 1 : 0) << "queued once at most";
  EXPECT_EQ(Probe(out).starts, startsBefore) << "the sweep sends no \"Start\"";
}

// The case name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EndOfLevelSweepTest, testing::ValuesIn(kSweepCases),
                         [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolManagerTest, TheSweepSkipsInstancesDestroyedWithTheirScene) {
  MakeManager();
  GameObject* a = Take();
  a->transform()->SetParent(nullptr);
  a->SetActive(false);
  ObjectPoolManager::EndOfLevelAutoPool();
  // The first sweep leaves an inactive instance recorded. Confirming that here makes the 0 at the
  // end meaningful: the entry was dropped after the object was destroyed.
  ASSERT_NE(manager->PoolOf(a), nullptr);
  world.DestroyImmediate(a);
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_EQ(manager->HandedOutCount(), 0u);
}

TEST_F(ObjectPoolManagerTest, TheSweepDoesNothingOnceTheApplicationIsClosing) {
  MakeManager();
  GameObject* a = Take();
  world.Quit();
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_EQ(Probe(a).sweeps, 0);
  EXPECT_TRUE(a->activeSelf());
}

}  // namespace
