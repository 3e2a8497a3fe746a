// Inputs far larger than the game's own: a tag list of tens of thousands of names, tens of
// thousands of fingers reported in one frame, fonts, clips and touch scripts of a hundred thousand
// entries listed in the worst order. Each must take time in proportion to its size (times its log).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/render/font.h"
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

// Glyphs listed from the highest code point down: each one belongs before all read so far.
void BM_LoadFontGlyphsInFallingOrder(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = R"({"name": "Big", "size": 32, "lineHeight": 36, "ascent": 28, "glyphs": [)";
  for (int i = count; i > 0; --i) {
    text += "{\"c\": " + std::to_string(0x4E00 + i) + ", \"advance\": 19}";
    if (i > 1) text += ", ";
  }
  text += "]}";
  for (auto _ : state) {
    const engine::Font font = engine::Font::FromJson(text);
    benchmark::DoNotOptimize(font.GlyphCount());
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadFontGlyphsInFallingOrder)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Events listed from the latest time down, and curves each bound to a channel of its own object.
std::string ClipFile(int events, int curves) {
  std::string text = R"({"name": "Big", "events": [)";
  for (int i = events; i > 0; --i) {
    text += "{\"time\": " + std::to_string(i * 0.001) + ", \"functionName\": \"Step\"}";
    if (i > 1) text += ", ";
  }
  text += R"(], "curves": [)";
  for (int i = 0; i < curves; ++i) {
    if (i > 0) text += ", ";
    text += "{\"path\": \"Part" + std::to_string(i) + R"(", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]})";
  }
  return text + "]}";
}

void LoadClip(benchmark::State& state, const std::string& text, int count) {
  for (auto _ : state) {
    const auto clip = engine::AnimationClip::FromJson(text);
    benchmark::DoNotOptimize(clip.get());
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_LoadClipEventsInFallingOrder(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LoadClip(state, ClipFile(count, 0), count);
}
BENCHMARK(BM_LoadClipEventsInFallingOrder)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_LoadClipCurvesOfDistinctChannels(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LoadClip(state, ClipFile(0, count), count);
}
BENCHMARK(BM_LoadClipCurvesOfDistinctChannels)->RangeMultiplier(2)->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

// A script tapping as many distinct targets as it has touches, none of them on screen: each
// target is reported once, and every finger waits for its next begin.
void BM_ScriptedTouchesAtDistinctMissingTargets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  game::RegisterGameTypes();  // the touch phase names
  std::string text = R"({"events": [)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += R"({"frame": 1, "touch": {"id": )" + std::to_string(i) + R"(, "phase": "Began", "at": "Target)" +
            std::to_string(i) + R"("}})";
  }
  text += "]}";
  const engine::ScriptedInput::TargetLocator nowhere = [](std::string_view, const engine::Vector3&) {
    return std::optional<engine::Vector2>();
  };
  engine::Log::SetSinkLevel(engine::LogLevel::Warning);  // one info line per target
  std::vector<engine::InputEvent> out;
  for (auto _ : state) {
    engine::ScriptedInput script;
    script.LoadJson(text);
    out.clear();
    script.TakeDue(1, 0.0, out, nowhere);
    benchmark::DoNotOptimize(out.data());
  }
  engine::Log::SetSinkLevel(engine::LogLevel::Info);
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScriptedTouchesAtDistinctMissingTargets)->RangeMultiplier(2)->Range(10000, 80000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
