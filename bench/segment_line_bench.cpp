#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/segment_line.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kSegments = 100;

// A main camera and one line of 100 segments in its view, as a tracer style with 10 slots of 10
// segments keeps them.
struct Scene {
  engine::World world;
  std::unique_ptr<engine::SegmentLine> line;

  Scene() {
    engine::Screen::SetResolution(1280, 720, true);
    engine::GameObject* camera = world.CreateGameObject("Main");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.0f, 0.0f, -20.0f});
    camera->AddComponent<engine::Camera>();
    engine::Material* material = world.AdoptAsset(std::make_unique<engine::Material>());
    const std::vector<engine::Vector3> parked(kSegments * 2, engine::Vector3(-1000.0f));
    line = std::make_unique<engine::SegmentLine>("TracerVectorLine", parked, engine::Color::White(), material, 50.0f);
  }

  // What a frame of live tracers writes: every segment's points, texture coordinates and colours.
  void Write(float t) {
    auto points = line->points();
    auto uvs = line->uvs();
    auto colors = line->colors();
    for (int k = 0; k < kSegments; ++k) {
      const float x = static_cast<float>(k % 10) - 5.0f;
      const float y = static_cast<float>(k / 10) - 5.0f + std::sin(t);
      points[2 * k] = {x, y, 0.0f};
      points[2 * k + 1] = {x + 0.9f, y + 0.2f, 1.0f};
      for (int c = 0; c < engine::SegmentLine::kVerticesPerSegment; ++c) {
        uvs[4 * k + c] = {t + static_cast<float>(c / 2) * 0.1f, c % 2 == 0 ? 0.0f : 1.0f};
        colors[4 * k + c] = {1.0f, 1.0f, 1.0f, 1.0f - t * 0.01f};
      }
    }
  }

  void Frame(float t) {
    Write(t);
    line->Draw3D();
    line->UploadColors();
    line->UploadUVs();
  }
};

// One frame of a warm line: its arrays written, drawn and uploaded. Nothing may be allocated.
void BM_SegmentLineFrame(benchmark::State& state) {
  Scene scene;
  scene.Frame(0.0f);
  float t = 0.0f;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    scene.Frame(t);
    benchmark::DoNotOptimize(scene.line->mesh()->vertices().data());
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["per_segment"] =
      benchmark::Counter(kSegments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("a warm segment line frame allocated");
}
BENCHMARK(BM_SegmentLineFrame);

// The draw alone, as the tracer calls it while nothing new is spawned.
void BM_SegmentLineDrawOnly(benchmark::State& state) {
  Scene scene;
  scene.Frame(0.0f);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.line->Draw3D();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("a warm segment line draw allocated");
}
BENCHMARK(BM_SegmentLineDrawOnly);

}  // namespace

BENCHMARK_MAIN();
