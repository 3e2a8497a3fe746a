#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "support/alloc_counter.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::World;

class Spinner : public Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 0.5f; }
  void OnPing() { angle += 1.0f; }
  void Tick() { angle += 2.0f; }
};

void RegisterSpinner() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Spinner, Behaviour>("BenchSpinner")
      .Field("angle", &Spinner::angle)
      .Method("OnPing", &Spinner::OnPing)
      .Method("Tick", &Spinner::Tick);
}

// Baseline: the same virtual calls without the engine around them.
void BM_VirtualUpdateBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<Spinner>> spinners;
  for (int i = 0; i < 5000; ++i) spinners.push_back(std::make_unique<Spinner>());
  std::vector<Behaviour*> list;
  for (auto& s : spinners) list.push_back(s.get());
  for (auto _ : state) {
    for (Behaviour* b : list) b->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_VirtualUpdateBaseline);

void BM_FrameWith5000Behaviours(benchmark::State& state) {
  RegisterSpinner();
  World world;
  for (int i = 0; i < 5000; ++i) world.CreateGameObject("S")->AddComponent<Spinner>();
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
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameWith5000Behaviours);

void BM_MessageToEightComponents(benchmark::State& state) {
  RegisterSpinner();
  World world;
  GameObject* g = world.CreateGameObject("G");
  for (int i = 0; i < 8; ++i) g->AddComponent<Spinner>();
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
    for (int i = 0; i < 10000; ++i) spinners[static_cast<std::size_t>(i % 100)]->Invoke(tick, 0.0f);
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandDelayedCalls);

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
    world.DestroyImmediate(copy);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstantiateTwentyObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
