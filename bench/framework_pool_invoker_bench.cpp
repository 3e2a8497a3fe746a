// The object pool and invoker events: time and heap allocations of taking and giving back pooled
// objects and of firing an invoker, each beside a baseline of the engine operations it is built on,
// so that the figures read as the pool's and the invoker's own share.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/invoker/invoker.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool.h"
#include "framework/pooling/object_pool_manager.h"
#include "support/alloc_counter.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::Invoker;
using game::ObjectPoolManager;

// Measures pooled hand-outs and invoker events, each against the engine calls beneath them.
// PoolWorld and InvokerWorld build the scenes; a benchmark makes one of its own, does an untimed
// round so that first-use work is over, reads the allocation counter and then enters the timed
// loop. PerItem turns the counter's difference into a figure per object, cycle or fire. The
// baselines work on the same kind of world as their counterparts, with objects taken from the pool
// itself or with the invoker's own listeners.
constexpr int kObjects = 10000;
constexpr int kFires = 10000;
constexpr int kListeners = 8;
const Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A pooled effect's typical component: it resets itself in its first frame.
class Spark : public Behaviour {
 public:
  float heat = 0.0f;
  int hits = 0;
  // Assigns heat instead of adding to it, so an instance that gets Start again on reuse begins
  // from 1 whatever Heat added before.
  void Start() override { heat = 1.0f; }
  // The four methods take nothing, a float, an int and a bool, so the invoker is measured across
  // these argument kinds.
  void Ping() { ++hits; }
  void Heat(float h) { heat += h; }
  void Count(int n) { hits += n; }
  void Light(bool on) { hits += on ? 1 : 0; }
};

void RegisterSpark() {
  static bool done = false;
  if (done) return;
  done = true;
  // "BenchSpark" is also the subListenerTypeName of the listeners in InvokerWorld, and the method
  // names recur there, so these strings must change together.
  engine::ClassDB::Class<Spark, Behaviour>("BenchSpark")
      .Field("heat", &Spark::heat)
      .Method("Ping", &Spark::Ping)
      .Method("Heat", &Spark::Heat)
      .Method("Count", &Spark::Count)
      .Method("Light", &Spark::Light);
}

// The pool's scene: the tag is defined before SetTag uses it, and the bin and the manager exist
// before the first InstantiatePooled. The template is an asset object and the source of the pooled
// instances.
struct PoolWorld {
  PoolWorld() {
    game::RegisterGameTypes();
    RegisterSpark();
    world.SetDefinedTags({"Untagged", "DynamicBin"});
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("Pools")->AddComponent<ObjectPoolManager>();
    spark = world.CreateAssetObject("Spark");
    spark->AddComponent<Spark>();
    // Room for a full round up front, so that push_back adds no allocations of its own to the
    // pool's count.
    out.reserve(kObjects);
  }

  // Expects out to be empty: a second call without GiveAllBack between them would outgrow the
  // reserved room and allocate.
  void TakeAll() {
    for (int i = 0; i < kObjects; ++i) {
      out.push_back(ObjectPoolManager::InstantiatePooled(spark, Vector3(static_cast<float>(i), 0, 0), kNoRotation));
    }
  }
  void GiveAllBack() {
    for (GameObject* g : out) ObjectPoolManager::DestroyPooled(g);
    // clear() keeps the vector's capacity, so the next TakeAll fills the same storage.
    out.clear();
  }

  engine::World world;
  GameObject* spark = nullptr;
  std::vector<GameObject*> out;
};

// Casting before the division keeps fractions: 30000 allocations over 20000 items give 1.5. Zero
// items give 0 instead of a division by zero.
double PerItem(std::uint64_t allocations, std::uint64_t items) {
  return items == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(items);
}

// Ten thousand instances out, then all back, once the pool has grown to that size.
void BM_PoolTakeAndGiveBack10000(benchmark::State& state) {
  PoolWorld w;
  w.TakeAll();
  w.GiveAllBack();
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    w.TakeAll();
    w.GiveAllBack();
  }
  state.counters["allocs_per_object"] =
      PerItem(bench::AllocationCount() - before, static_cast<std::uint64_t>(state.iterations()) * kObjects);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PoolTakeAndGiveBack10000)->Unit(benchmark::kMillisecond);

// Baseline: what a hand-out and a give-back do to an object through the engine alone (parent to
// the bin, place, activate, "Start"; deactivate, parent to the pool object), over the same objects.
void BM_EngineMovesOf10000ObjectsBaseline(benchmark::State& state) {
  PoolWorld w;
  w.TakeAll();
  // These are the pool's own instances, still handed out as far as the pool knows; from here on
  // they're moved by engine calls alone.
  std::vector<GameObject*> objects = w.out;
  engine::Transform* bin = game::DynamicBin::GetInstance()->transform();
  // The pool for this template is there to be found because TakeAll has already drawn from it.
  engine::Transform* pool = ObjectPoolManager::instance()->FindPool(w.spark)->transform();
  const engine::Name start("Start");
  // Puts the objects into the given-back state first, so the first timed pass starts from the same
  // state as the later ones.
  for (GameObject* g : objects) {
    g->SetActive(false);
    g->transform()->SetParent(pool);
  }
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (GameObject* g : objects) {
      g->transform()->SetParent(bin);
      g->transform()->SetPositionAndRotation(Vector3(1, 0, 0), kNoRotation);
      g->SetActive(true);
      g->SendMessage(start, engine::SendMessageOptions::DontRequireReceiver);
    }
    // A separate pass, not the tail of the loop above, so that all objects are out before the
    // first goes back, as with TakeAll and GiveAllBack.
    for (GameObject* g : objects) {
      g->SetActive(false);
      g->transform()->SetParent(pool);
    }
  }
  state.counters["allocs_per_object"] =
      PerItem(bench::AllocationCount() - before, static_cast<std::uint64_t>(state.iterations()) * kObjects);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineMovesOf10000ObjectsBaseline)->Unit(benchmark::kMillisecond);

// One instance out and back, again and again: the steady state of a pooled effect.
void BM_PoolSteadyCycle(benchmark::State& state) {
  PoolWorld w;
  // Leaves one instance in the pool. The loop gives its object back before taking the next, so it
  // needs no more than that one.
  ObjectPoolManager::DestroyPooled(ObjectPoolManager::InstantiatePooled(w.spark, Vector3(0.0f), kNoRotation));
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    GameObject* g = ObjectPoolManager::InstantiatePooled(w.spark, Vector3(1, 2, 3), kNoRotation);
    ObjectPoolManager::DestroyPooled(g);
  }
  state.counters["allocs_per_cycle"] =
      PerItem(bench::AllocationCount() - before, static_cast<std::uint64_t>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolSteadyCycle);

// Eight objects, each with one Spark and one listener aimed at it by object and type name. sparks
// and invoker.listeners are filled in the same order, which the baseline relies on.
struct InvokerWorld {
  InvokerWorld() {
    game::RegisterGameTypes();
    RegisterSpark();
    for (int i = 0; i < kListeners; ++i) {
      GameObject* g = world.CreateGameObject("Target");
      sparks.push_back(g->AddComponent<Spark>());
      Invoker::Listener l;
      l.listener = engine::Ref<GameObject>(g);
      l.subListenerTypeName = "BenchSpark";
      Invoker::Parameter p;
      // With eight listeners each case comes up twice: i = 1 and i = 5 both call Heat with 0.5,
      // for example.
      switch (i % 4) {
        case 0: l.methodNameSimple = "Ping"; break;
        case 1: l.methodNameSimple = "Heat", p.SetFloatParameter(0.5f); break;
        case 2: l.methodNameSimple = "Count", p.SetIntParameter(2); break;
        case 3: l.methodNameSimple = "Light", p.SetBoolParameter(true); break;
      }
      l.methodName = l.methodNameSimple;
      // Ping takes no argument, so listeners 0 and 4 get no parameter list.
      if (i % 4 != 0) l.SetParameters({p});
      invoker.listeners.push_back(l);
    }
    // One untimed Fire keeps first-use work out of the count, and the baseline too starts from
    // listeners that have fired once.
    invoker.Fire();
  }

  engine::World world;
  std::vector<Spark*> sparks;
  // Declared after world and so destroyed before it: the listeners let go of their references
  // while the objects still exist.
  Invoker invoker{"BenchEvent", false};
};

void BM_InvokerFire8Listeners10000Times(benchmark::State& state) {
  InvokerWorld w;
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < kFires; ++i) w.invoker.Fire();
    // Reads a value the calls change, so their effect counts as used.
    benchmark::DoNotOptimize(w.sparks.front()->hits);
  }
  state.counters["allocs_per_fire"] =
      PerItem(bench::AllocationCount() - before, static_cast<std::uint64_t>(state.iterations()) * kFires);
  state.SetItemsProcessed(state.iterations() * kFires);
}
BENCHMARK(BM_InvokerFire8Listeners10000Times)->Unit(benchmark::kMillisecond);

// Baseline: the same eight calls by name through the class table, with the arguments at hand.
void BM_CallByName8Targets10000TimesBaseline(benchmark::State& state) {
  InvokerWorld w;
  std::vector<engine::Name> names;
  // The names are made ahead of the count, so the loop pays for the call by name and not for
  // building a Name.
  for (const Invoker::Listener& l : w.invoker.listeners) names.emplace_back(l.methodNameSimple);
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < kFires; ++i) {
      for (int k = 0; k < kListeners; ++k) {
        const Invoker::Listener& l = w.invoker.listeners[static_cast<std::size_t>(k)];
        // k picks the spark, name and argument list of the same listener. The target is already at
        // hand, so finding it from the object and type name isn't part of this figure.
        benchmark::DoNotOptimize(w.sparks[static_cast<std::size_t>(k)]->GetClass().Call(
            w.sparks[static_cast<std::size_t>(k)], names[static_cast<std::size_t>(k)], l.internalInvokeParameters));
      }
    }
  }
  // Divided by fires, not by the eight calls in each, so it compares directly with the invoker's
  // figure.
  state.counters["allocs_per_fire"] =
      PerItem(bench::AllocationCount() - before, static_cast<std::uint64_t>(state.iterations()) * kFires);
  state.SetItemsProcessed(state.iterations() * kFires);
}
BENCHMARK(BM_CallByName8Targets10000TimesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
