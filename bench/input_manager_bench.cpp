/*
 * Times a frame with five moving fingers and a moving mouse, with and without the game's input
 * manager. Both benchmarks go through Run and differ in that one component, so the gap between
 * them is its cost. Input is injected before each Step.
 */
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kFingers = 5;
constexpr float kFrame = 1.0f / 60;

// Five fingers that move every frame and the mouse pointer.
void Report(engine::InputSystem& input, int frame) {
  for (int f = 0; f < kFingers; ++f) {
    // The offset changes from frame to frame: finger 2 at frame 15 is at x = 200 + 2.
    input.InjectTouch(f, engine::TouchPhase::Moved, {100.0f * f + static_cast<float>(frame % 13), 200.0f});
  }
  input.SetMousePosition({static_cast<float>(frame % 640), 100.0f});
}

void Run(benchmark::State& state, bool withManager) {
  game::RegisterGameTypes();
  engine::World world;
  auto& input = world.GetOrAddSystem<engine::InputSystem>();
  if (withManager) world.CreateGameObject("Managers")->AddComponent<game::InputManager>();
  for (int f = 0; f < kFingers; ++f) input.InjectTouch(f, engine::TouchPhase::Began, {100.0f * f, 200.0f});
  int frame = 0;
  // The fingers have begun by now, and ten frames pass before allocations are counted and timing
  // starts.
  for (; frame < 10; ++frame) {
    Report(input, frame);
    world.Step(kFrame);
  }
  const auto before = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    Report(input, frame++);
    world.Step(kFrame);
    // Read in the baseline as well, so both loops do the same work outside Step.
    benchmark::DoNotOptimize(game::InputManager::inputData().data());
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

// Baseline: the same frames and host input without the gathering.
void BM_FrameWithFiveFingersBaseline(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_FrameWithFiveFingersBaseline);

void BM_FrameGatheringFiveFingersAndTheMouse(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_FrameGatheringFiveFingersAndTheMouse);

}  // namespace

BENCHMARK_MAIN();
