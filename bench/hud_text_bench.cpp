/*
 * Times two jobs of the HUD's text code, each beside a baseline: showing integers through prebuilt
 * digit glyphs against writing them into a text mesh, and fitting sentences into bounds against
 * summing their advances. The benchmarks build their scene before the timed loop, so construction
 * is not in the figures. Both scenes draw from the same fixed seed, which gives the two benchmarks
 * of a pair identical input. The digit pair also reads the allocation counter around the loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/game_types.h"
#include "support/alloc_counter.h"
#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"
#include "ui/text/text_bounds_helper.h"

namespace {

constexpr int kValues = 10000;
constexpr int kSentences = 1000;
constexpr std::uint32_t kSeed = 20240611;

// A six-slot display, as the HUD wallet and score use, with its ten glyph meshes per slot.
struct DigitsScene {
  engine::World world;
  game::FastDigits* display = nullptr;
  engine::TextMesh* plain = nullptr;
  std::vector<int> values;

  explicit DigitsScene(game::FastDigits::DigitAlignment alignment) {
    game::RegisterGameTypes();
    world.SetLayerName(9, "Disabled");
    world.BeginBuild();
    engine::GameObject* root = world.CreateGameObject("Digits");
    display = root->AddComponent<game::FastDigits>();
    display->alignment = alignment;
    // Six slots of ten glyphs give 60 glyph objects. They are wired between BeginBuild and
    // EndBuild, so the display is complete when EndBuild and the first Step run.
    for (int s = 0; s < 6; ++s) {
      engine::GameObject* slotObject = world.CreateGameObject("Slot");
      slotObject->transform()->SetParent(root->transform());
      auto* slot = slotObject->AddComponent<game::FastDigit>();
      for (int d = 0; d < 10; ++d) {
        engine::GameObject* glyph = world.CreateGameObject(std::to_string(d));
        glyph->transform()->SetParent(slotObject->transform());
        glyph->AddComponent<engine::TextMesh>()->text = std::to_string(d);
        glyph->AddComponent<engine::MeshRenderer>();
        // Pushed in the order 0 to 9, so index d holds the mesh whose text is d.
        slot->digits.emplace_back(glyph->GetComponent<engine::TextMesh>());
      }
      display->digits.emplace_back(slot);
    }
    engine::GameObject* label = world.CreateGameObject("Label");
    plain = label->AddComponent<engine::TextMesh>();
    label->AddComponent<engine::MeshRenderer>();
    world.EndBuild();
    world.Step(1.0f / 60.0f);
    std::mt19937 random(kSeed);
    // About half of this range, from 1,000,000 up, has seven digits, so the run includes values
    // wider than the six slots.
    std::uniform_int_distribution<int> value(0, 2000000);
    for (int i = 0; i < kValues; ++i) values.push_back(value(random));
  }
};

// The rate is multiplied by the iterations and inverted, which gives time per value: 1 ms for one
// pass over 10,000 values reads as 100 ns. Allocations arrive as a total and are averaged: 20,000
// over two iterations is 1 per value.
void ReportDigits(benchmark::State& state, std::uint64_t allocations) {
  state.counters["per_value"] =
      benchmark::Counter(kValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_value"] =
      benchmark::Counter(static_cast<double>(allocations) / kValues, benchmark::Counter::kAvgIterations);
}

// 10,000 counter values shown through the digit display; none may allocate.
void BM_FastDigitsSetValues(benchmark::State& state) {
  DigitsScene scene(static_cast<game::FastDigits::DigitAlignment>(state.range(0)));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const int v : scene.values) scene.display->SetCount(v);
  }
  // Taken before ReportDigits, because filling the counters allocates too.
  const std::uint64_t allocations = bench::AllocationCount() - before;
  ReportDigits(state, allocations);
  // The count covers all iterations of the run, so a single allocation turns its result into an
  // error.
  if (allocations != 0) state.SkipWithError("a digit display allocated");
}
BENCHMARK(BM_FastDigitsSetValues)->Arg(1)->Arg(0)->ArgName("alignment");

// The baseline the displays exist to avoid: each value formatted and written into a text mesh and
// laid out again.
void BM_TextMeshWriteValuesBaseline(benchmark::State& state) {
  DigitsScene scene(game::FastDigits::DigitAlignment::Right);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const int v : scene.values) {
      scene.plain->text = std::to_string(v);
      // Asking for the bounds puts the layout of each value into the measured time, beside the
      // formatting and the string assignment.
      benchmark::DoNotOptimize(scene.plain->Layout().BoundsSize());
    }
  }
  ReportDigits(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_TextMeshWriteValuesBaseline);

std::unique_ptr<engine::Font> UnitFont() {
  auto font = std::make_unique<engine::Font>("Unit", 10.0f, 10.0f, 8.0f);
  engine::Glyph glyph;
  glyph.advance = 10.0f;
  // Covers the printable ASCII characters, 32 to 126, all with the same advance, so a width
  // depends on the number of characters alone.
  for (char32_t c = 32; c < 127; ++c) font->SetGlyph(c, glyph);
  return font;
}

// 1,000 sentences of popup and store length, some with colour tags.
struct SentenceScene {
  engine::World world;
  engine::TextMesh* mesh = nullptr;
  std::vector<std::string> sentences;

  SentenceScene() {
    game::RegisterGameTypes();
    mesh = world.CreateGameObject("Info")->AddComponent<engine::TextMesh>();
    mesh->font = world.AdoptAsset(UnitFont());
    // The tagged word is 28 characters as stored but 6 without its tags.
    const std::vector<std::string> words{"the", "armory", "sells", "<color=yellow>kevlar</color>", "and",
                                         "helmets", "for", "coins", "earned", "in", "missions", "superlongweaponname"};
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<int> length(8, 30);
    for (int i = 0; i < kSentences; ++i) {
      std::string s;
      // Words are joined by spaces and the last one, at w == 1, gets a full stop instead.
      for (int w = length(random); w > 0; --w) s += words[word(random)] + (w > 1 ? " " : ".");
      sentences.push_back(std::move(s));
    }
  }
};

void ReportSentences(benchmark::State& state) {
  state.counters["per_sentence"] =
      benchmark::Counter(kSentences, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each sentence fitted into 26 characters' width, at most four lines, cut with an ellipsis.
void BM_FitSentences(benchmark::State& state) {
  SentenceScene scene;
  for (auto _ : state) {
    for (const std::string& s : scene.sentences) {
      benchmark::DoNotOptimize(game::TextBoundsHelper::GetTextInBounds(scene.mesh, s, 26.0f, 4));
    }
  }
  ReportSentences(state);
}
BENCHMARK(BM_FitSentences);

// The baseline: one plain measuring pass over the same sentences (decode and sum the advances).
void BM_MeasureSentencesBaseline(benchmark::State& state) {
  SentenceScene scene;
  const engine::Font& font = scene.mesh->ResolvedFont();
  for (auto _ : state) {
    for (const std::string& s : scene.sentences) {
      float width = 0.0f;
      for (const char32_t c : engine::DecodeUtf8(s)) {
        // An advance of 10 times 0.1 is 1 per character, so "armory" adds 6. Tags are measured
        // like other text here, and a code point without a glyph adds nothing.
        if (const engine::Glyph* g = font.TryGetGlyph(c)) width += g->advance * 0.1f;
      }
      benchmark::DoNotOptimize(width);
    }
  }
  ReportSentences(state);
}
BENCHMARK(BM_MeasureSentencesBaseline);

}  // namespace

BENCHMARK_MAIN();
