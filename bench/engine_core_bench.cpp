// The engine core's costs, each beside a plain baseline in the same run: a frame of Update-only
// behaviours against a loop of virtual calls, a named message against direct calls, due delayed
// calls among many pending against the same calls alone. The ratios print after the table; run
// with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true for medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "support/alloc_counter.h"
#include "support/pair_report.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::World;

// Times engine work on many small Spinner components against plain virtual calls, or against the
// same work under a lighter load. The engine benchmarks call RegisterSpinner, fill a World of
// their own before the timed loop, and then only step, message, queue or clone inside it.
// Spinner's methods do almost nothing but add a constant to angle, so what is measured is the way
// each call gets there. Items processed is set to objects, messages or calls, and main pairs the
// benchmarks that have a baseline.
class Spinner : public Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 0.5f; }
  void OnPing() { angle += 1.0f; }
  void Tick() { angle += 2.0f; }
};

// The benchmark library may enter a benchmark function several times, to settle the iteration
// count and for repetitions, so the static flag keeps the class from being registered twice in one
// process. The flag has no lock and relies on single-threaded runs.
void RegisterSpinner() {
  static bool done = false;
  if (done) return;
  done = true;
  // The method strings have to match those given to engine::Name in the benchmarks below, since
  // messages and delayed calls find their method by name.
  engine::ClassDB::Class<Spinner, Behaviour>("BenchSpinner")
      .Field("angle", &Spinner::angle)
      .Method("OnPing", &Spinner::OnPing)
      .Method("Tick", &Spinner::Tick);
}

// Baseline: the same virtual calls over as many heap objects, without the engine around them.
void BM_VirtualUpdateBaseline(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Spinner>> spinners;
  for (int i = 0; i < count; ++i) spinners.push_back(std::make_unique<Spinner>());
  // Calls go through Behaviour pointers, so Update is reached by virtual dispatch; the unique_ptrs
  // keep ownership and must outlive this list.
  std::vector<Behaviour*> list;
  for (auto& s : spinners) list.push_back(s.get());
  for (auto _ : state) {
    for (Behaviour* b : list) b->Update();
    // Makes the compiler treat the writes to angle as observed, so it can't fold or drop the
    // repeated additions.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_VirtualUpdateBaseline)->Arg(500)->Arg(5000)->Arg(50000);

// Whole frames of behaviours that override only Update, one per object.
void BM_FrameOfUpdateOnlyBehaviours(benchmark::State& state) {
  RegisterSpinner();
  const auto count = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < count; ++i) world.CreateGameObject("S")->AddComponent<Spinner>();
  // Two untimed steps take the new objects through their first frames, which keeps start-up work
  // out of both the timing and the allocation count.
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  const auto before = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfUpdateOnlyBehaviours)->Arg(500)->Arg(5000)->Arg(50000);

// Baseline of a message to eight components: eight virtual calls on eight heap objects.
void BM_EightDirectCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Spinner>> spinners;
  for (int i = 0; i < 8; ++i) spinners.push_back(std::make_unique<Spinner>());
  std::vector<Behaviour*> list;
  for (auto& s : spinners) list.push_back(s.get());
  // Lets the list's storage escape, so the compiler can't assume which objects it holds and
  // replace the virtual calls with inlined ones.
  benchmark::DoNotOptimize(list.data());
  for (auto _ : state) {
    // OnPing isn't virtual, so Update takes its place here; both add one constant to angle.
    for (Behaviour* b : list) b->Update();
    benchmark::ClobberMemory();
  }
  // One item is a whole round of eight calls, to match the message benchmark, where one item is
  // one SendMessage.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EightDirectCalls);

void BM_MessageToEightComponents(benchmark::State& state) {
  RegisterSpinner();
  World world;
  GameObject* g = world.CreateGameObject("G");
  for (int i = 0; i < 8; ++i) g->AddComponent<Spinner>();
  // Built once outside the loop, so turning the string into a Name is neither timed nor counted.
  const engine::Name ping("OnPing");
  const auto before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(g->SendMessage(ping));
  state.counters["allocs_per_send"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageToEightComponents);

void BM_TenThousandDelayedCalls(benchmark::State& state) {
  RegisterSpinner();
  World world;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 100; ++i) spinners.push_back(world.CreateGameObject("S")->AddComponent<Spinner>());
  const engine::Name tick("Tick");
  for (auto _ : state) {
    // i % 100 spreads the calls evenly: 100 for each of the 100 spinners. Queueing is timed
    // together with the step that follows.
    for (int i = 0; i < 10000; ++i) spinners[static_cast<std::size_t>(i % 100)]->Invoke(tick, 0.0f);
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandDelayedCalls);

// 100 calls fall due each frame among `pending` others that wait far ahead.
void BM_HundredDueCallsAmongPending(benchmark::State& state) {
  RegisterSpinner();
  const auto pending = static_cast<int>(state.range(0));
  World world;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 100; ++i) spinners.push_back(world.CreateGameObject("S")->AddComponent<Spinner>());
  const engine::Name tick("Tick");
  const engine::Name ping("OnPing");
  // A delay of 1.0e6 seconds at 60 steps a second is 60 million frames, so the pending set keeps
  // its size during the run.
  for (int i = 0; i < pending; ++i) spinners[static_cast<std::size_t>(i % 100)]->Invoke(ping, 1.0e6f);
  world.Step(1.0f / 60);
  for (auto _ : state) {
    for (Spinner* s : spinners) s->Invoke(tick, 0.0f);
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
// Arg(0) is the same loop with nothing pending, and main uses it as the baseline for 100000.
BENCHMARK(BM_HundredDueCallsAmongPending)->Arg(0)->Arg(100000);

void BM_InstantiateTwentyObjectTemplate(benchmark::State& state) {
  RegisterSpinner();
  World world;
  GameObject* root = world.CreateAssetObject("Root");
  root->AddComponent<Spinner>();
  for (int i = 0; i < 19; ++i) {
    GameObject* child = world.CreateAssetObject("Child");
    child->AddComponent<Spinner>();
    child->transform()->SetParent(root->transform());
  }
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*root);
    // Destroying each copy in its own iteration keeps the world at a constant size; the figure
    // therefore covers cloning and destruction together.
    world.DestroyImmediate(copy);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstantiateTwentyObjectTemplate);

}  // namespace

int main(int argc, char** argv) {
  // Each pair names the measured benchmark first and its baseline second. The strings must equal
  // the registered names, including the argument after the slash, so a changed Arg has to be
  // changed here too.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_FrameOfUpdateOnlyBehaviours/500", "BM_VirtualUpdateBaseline/500"},
                               {"BM_FrameOfUpdateOnlyBehaviours/5000", "BM_VirtualUpdateBaseline/5000"},
                               {"BM_FrameOfUpdateOnlyBehaviours/50000", "BM_VirtualUpdateBaseline/50000"},
                               {"BM_MessageToEightComponents", "BM_EightDirectCalls"},
                               {"BM_HundredDueCallsAmongPending/100000", "BM_HundredDueCallsAmongPending/0"}});
}
