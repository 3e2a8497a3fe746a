// Inputs far larger than the game's own: a tag list of tens of thousands of names, and tens of
// thousands of fingers reported in one frame. Both must take time in proportion to their size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/content_loader.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::string TagsFile(int count) {
  std::string text = R"({"layers": ["Default"], "tags": ["Untagged")";
  for (int i = 0; i < count; ++i) text += ", \"Tag" + std::to_string(i) + "\"";
  return text + "]}";
}

void BM_LoadTagsAndLayers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = TagsFile(count);
  engine::World world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::ContentLoader::LoadTagsAndLayers(world, text, "tags_layers.json"));
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadTagsAndLayers)->RangeMultiplier(2)->Range(5000, 80000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every finger begins in one frame and ends in the next.
void Fingers(benchmark::State& state, bool withManager) {
  const int count = static_cast<int>(state.range(0));
  game::RegisterGameTypes();
  engine::World world;
  auto& input = world.GetOrAddSystem<engine::InputSystem>();
  if (withManager) world.CreateGameObject("Managers")->AddComponent<game::InputManager>();
  for (auto _ : state) {
    for (int id = 0; id < count; ++id) input.InjectTouch(id, engine::TouchPhase::Began, {1.0f, 1.0f});
    world.Step(kFrame);
    for (int id = 0; id < count; ++id) input.InjectTouch(id, engine::TouchPhase::Ended);
    world.Step(kFrame);
    world.Step(kFrame);
    benchmark::DoNotOptimize(input.touches().data());
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
void BM_FingersBeginningInOneFrame(benchmark::State& state) { Fingers(state, false); }
BENCHMARK(BM_FingersBeginningInOneFrame)->RangeMultiplier(2)->Range(5000, 80000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same, gathered by the game's input manager into its records.
void BM_FingersGatheredByTheInputManager(benchmark::State& state) { Fingers(state, true); }
BENCHMARK(BM_FingersGatheredByTheInputManager)->RangeMultiplier(2)->Range(5000, 80000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
