// The whole game headless on one core, playing the first campaign scene by its scripted input from
// the start-up scene to the pick-up chopper:
//  - frames per second over the whole play (the drop-off, the runs, the fights, the level end);
//  - heap allocations per frame once the level runs (a fight from cover), and over the whole play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preference_store.h"
#include "framework/game_types.h"
#include "support/alloc_counter.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = COVERFIRE_SOURCE_CONTENT;
constexpr int kScene = 2;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 7;
// From the start-up scene to past the take-off.
constexpr int kPlayFrames = 1200;
// The hero is in his first cover and the first set is up by then.
constexpr int kFightFrame = 330;

// A data folder of its own, so that the saves the play writes touch no real one.
const fs::path& DataFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "scene_bench-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::temp_directory_path();
  }();
  return folder;
}

// One game as the runner makes it, at the start of the scripted play.
struct Game {
  Game() : preferences(DataStore()) {
    engine::Log::SetSinkLevel(engine::LogLevel::Error);
    game::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    engine::Random::InitState(kSeed);
    engine::PreferenceStore::SetInstance(&preferences);
    world->GetOrAddSystem<engine::InputSystem>().script().LoadFile((kContent / "input" / "scene2_playthrough.json").string());
    loaded = engine::ContentLoader::Load(*world, kContent);
    engine::SceneManager::LoadFirstScene();
    engine::SceneManager::LoadScene(kScene);
  }
  ~Game() {
    world->Quit();
    world.reset();
    engine::PreferenceStore::SetInstance(nullptr);
  }
  static engine::FileStore DataStore() {
    engine::FileStore::SetDefaultDataRoot(DataFolder());
    return engine::FileStore();
  }
  void Step() {
    world->Step(kFrame);
    ++frames;
  }

  engine::PreferenceStore preferences;
  std::unique_ptr<engine::World> world;
  bool loaded = false;
  int frames = 0;
};

// One iteration is one frame of the play; a play that is over starts again (not timed).
void BM_Scene2PlayFrames(benchmark::State& state) {
  auto game = std::make_unique<Game>();
  if (!game->loaded) state.SkipWithError("the content did not load");
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t untimed = 0;
  for (auto _ : state) {
    game->Step();
    if (game->frames >= kPlayFrames) {
      state.PauseTiming();
      const std::uint64_t mark = bench::AllocationCount();
      // The old world goes first: a world's creation resets the game's static state.
      game.reset();
      game = std::make_unique<Game>();
      untimed += bench::AllocationCount() - mark;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before - untimed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Scene2PlayFrames)->Iterations(kPlayFrames * 2)->Unit(benchmark::kMicrosecond);

// One iteration is one frame of the fight at the first cover; the fight is played again from the
// start whenever it would run out (not timed).
void BM_Scene2SteadyFightFrame(benchmark::State& state) {
  constexpr int kFightFrames = 120;
  std::unique_ptr<Game> game;
  const auto reach = [&] {
    game.reset();
    game = std::make_unique<Game>();
    while (game->frames < kFightFrame) game->Step();
  };
  reach();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t mark = bench::AllocationCount();
    game->Step();
    allocations += bench::AllocationCount() - mark;
    if (game->frames >= kFightFrame + kFightFrames) {
      state.PauseTiming();
      reach();
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Scene2SteadyFightFrame)->Iterations(360)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
