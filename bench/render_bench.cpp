#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kRenderers = 2000;
constexpr std::uint32_t kSeed = 20240611;

// Counts the visibility hooks so the compiler keeps them.
class Listener : public engine::Behaviour {
 public:
  std::uint64_t heard = 0;
  void OnBecameVisible() override { ++heard; }
  void OnBecameInvisible() override { ++heard; }
};

// Two cameras side by side and 2,000 renderers scattered over both views and beyond them, each with
// a listener: mostly boxes, every tenth a text mesh and every fiftieth a trail. One frame has run, so
// every renderer has had its first frame.
struct Scene {
  engine::World world;
  engine::RenderSystem* system = nullptr;
  std::vector<engine::Transform*> boxes;

  Scene() {
    for (const float x : {0.0f, 60.0f}) {
      engine::GameObject* g = world.CreateGameObject("Camera");
      g->transform()->SetPosition({x, 0.0f, 0.0f});
      g->AddComponent<engine::Camera>()->farClipPlane = 200.0f;
    }
    auto cube = std::make_unique<engine::Mesh>("Cube");
    const std::vector<engine::Vector3> corners{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    cube->SetVertices(corners);
    engine::Mesh* mesh = world.AdoptAsset(std::move(cube));
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> x(-80.0f, 140.0f);
    std::uniform_real_distribution<float> y(-40.0f, 40.0f);
    std::uniform_real_distribution<float> z(-20.0f, 220.0f);
    for (int i = 0; i < kRenderers; ++i) {
      engine::GameObject* g = world.CreateGameObject("Box");
      g->transform()->SetPosition({x(random), y(random), z(random)});
      g->transform()->SetEulerAngles({0.0f, static_cast<float>(i % 90), 0.0f});
      if (i % 50 == 0) {
        g->AddComponent<engine::TrailRenderer>();
      } else if (i % 10 == 0) {
        g->AddComponent<engine::TextMesh>()->text = "x" + std::to_string(i);
        g->AddComponent<engine::MeshRenderer>();
      } else {
        g->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        g->AddComponent<engine::MeshRenderer>();
      }
      g->AddComponent<Listener>();
      boxes.push_back(g->transform());
    }
    world.Step(1.0f / 60.0f);
    system = world.GetSystem<engine::RenderSystem>();
  }
};

void ReportPerFrame(benchmark::State& state, std::uint64_t allocations) {
  state.counters["per_renderer"] =
      benchmark::Counter(kRenderers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One steady frame's visibility pass: nothing moves, nothing changes, nothing may be allocated.
void BM_VisibilitySteadyFrame(benchmark::State& state) {
  Scene scene;
  scene.system->Visibility();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.system->Visibility();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  ReportPerFrame(state, allocations);
  if (allocations != 0) state.SkipWithError("a steady visibility frame allocated");
}
BENCHMARK(BM_VisibilitySteadyFrame);

// A frame in which a fifth of the renderers (boxes and text meshes; trails would grow without end, as
// game time stands still here) leave or come back into view, so hooks are sorted and delivered.
void BM_VisibilityFrameWithChanges(benchmark::State& state) {
  Scene scene;
  std::vector<engine::Vector3> home;
  for (const engine::Transform* t : scene.boxes) home.push_back(t->position());
  bool away = false;
  auto shift = [&] {
    away = !away;
    for (std::size_t i = 0; i < scene.boxes.size(); i += 5) {
      if (i % 50 == 0) continue;
      scene.boxes[i]->SetPosition(away ? home[i] + engine::Vector3(0.0f, 500.0f, 0.0f) : home[i]);
    }
  };
  // Two warm frames grow the scratch lists to their steady size.
  for (int i = 0; i < 2; ++i) {
    shift();
    scene.system->Visibility();
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    state.PauseTiming();
    shift();
    state.ResumeTiming();
    scene.system->Visibility();
  }
  ReportPerFrame(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_VisibilityFrameWithChanges);

// The frustum test alone, for world boxes computed once, with the same two cameras: the share of the
// test in a steady pass. It is no floor for frames in which things move (the boxes would have to be
// carried to the world again); the busy world of busy_world_bench has that floor.
void BM_FrustumTestBaseline(benchmark::State& state) {
  Scene scene;
  std::vector<engine::FrustumPlanes> planes;
  for (const engine::Camera* c : scene.system->cameras()) {
    planes.push_back(engine::camera_math::CalculateFrustumPlanes(c->Projection()));
  }
  std::vector<engine::Aabb> boxes;
  for (const engine::Renderer* r : scene.system->renderers()) boxes.push_back(r->bounds());
  for (auto _ : state) {
    int visible = 0;
    for (const engine::Aabb& box : boxes) {
      for (const engine::FrustumPlanes& p : planes) {
        if (engine::camera_math::AabbInFrustum(p, box.min(), box.max())) {
          ++visible;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(visible);
  }
  ReportPerFrame(state, 0);
}
BENCHMARK(BM_FrustumTestBaseline);

}  // namespace

BENCHMARK_MAIN();
