/*
 * Runs four benchmarks in two pairs: one side drives a World of game objects, the other calls a
 * PhysicsBackend directly, so the gap within a pair is the cost of the layer above the backend.
 * The drop pair builds a fresh scene in each iteration with the clock paused, then times 600
 * steps. The ray pair builds its scene once and times only the queries. Fixed seeds give both
 * sides the same bodies, colliders and rays, so a scene change on one side must be made on the
 * other too.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/alloc_counter.h"
#include "support/drop_scene.h"

// Physics through the component layer, each figure against the bare backend doing the same work in
// the same run: the frame loop with 200 dynamic bodies falling onto a floor and settling, and
// all-hits ray casts through the Physics facade, which hands over what changed before each query.

namespace {

using engine::BoxCollider;
using engine::ColliderDesc;
using engine::ColliderShape;
using engine::GameObject;
using engine::PhysicsBackend;
using engine::World;

constexpr float kFrame = 0.02f;  // the default fixed step: one physics step per frame
constexpr int kFrames = 600;
constexpr int kRayColliders = 500;
constexpr int kRays = 10000;

void BuildDropWorld(World& world) {
  GameObject* floor = world.CreateGameObject("floor");
  floor->transform()->SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<BoxCollider>()->size = engine::Vector3(100.0f, 1.0f, 100.0f);
  for (const bench::DropBody& drop : bench::DropScene()) {
    GameObject* object = world.CreateGameObject(drop.sphere ? "ball" : "crate");
    object->transform()->SetPositionAndRotation(drop.pose.position, drop.pose.rotation);
    if (drop.sphere) {
      object->AddComponent<engine::SphereCollider>();
    } else {
      object->AddComponent<BoxCollider>();
    }
    object->AddComponent<engine::Rigidbody>();
  }
}

void BM_DropBodiesThroughWorldStep(benchmark::State& state) {
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    BuildDropWorld(*world);
    // Pausing the clock does not pause the allocation counter, so the count is read after the
    // build and again before the teardown, which leaves only the steps' allocations in the
    // difference.
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) world->Step(kFrame);
    state.PauseTiming();
    allocations += bench::AllocationCount() - before;
    world.reset();
    state.ResumeTiming();
  }
  bench::ReportDrop(state, kFrames, allocations, "frame");
}
BENCHMARK(BM_DropBodiesThroughWorldStep)->Unit(benchmark::kMillisecond);

// Baseline: the backend alone, one step per frame, no components, transforms or hooks.
void BM_DropBodiesBackendOnly(benchmark::State& state) {
  std::uint64_t allocations = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto physics = std::make_unique<PhysicsBackend>();
    bench::BuildDrop(*physics);
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      physics->Step(kFrame);
      // The total is not reported; handing it to DoNotOptimize keeps this per-step read of the
      // events in the timed work.
      events += physics->Events().size();
    }
    benchmark::DoNotOptimize(events);
    state.PauseTiming();
    allocations += bench::AllocationCount() - before;
    physics.reset();
    state.ResumeTiming();
  }
  bench::ReportDrop(state, kFrames, allocations, "frame");
}
BENCHMARK(BM_DropBodiesBackendOnly)->Unit(benchmark::kMillisecond);

// 500 static boxes and spheres in a 60 x 20 x 60 block, half of them children of 25 parents (as level
// geometry is), and rays through it from its sides.
struct RayScene {
  struct Piece {
    engine::Vector3 position;
    // Edge length of a box but diameter of a sphere: a size of 1.2 gives a radius of 0.6.
    float size = 1.0f;
    bool sphere = false;
  };
  std::vector<Piece> pieces;
  std::vector<std::pair<engine::Vector3, engine::Vector3>> rays;
};

RayScene MakeRayScene() {
  std::mt19937 random(bench::kDropSeed);
  std::uniform_real_distribution<float> across(-30.0f, 30.0f);
  std::uniform_real_distribution<float> up(0.0f, 20.0f);
  std::uniform_real_distribution<float> size(0.3f, 2.0f);
  RayScene scene;
  for (int i = 0; i < kRayColliders; ++i) {
    scene.pieces.push_back({engine::Vector3(across(random), up(random), across(random)), size(random), i % 2 == 0});
  }
  for (int i = 0; i < kRays; ++i) {
    // Pieces reach at most 1 beyond x = -30, so a ray from x = -40 starts outside every collider
    // and, aimed at x = 40, crosses the whole block. The two points are at least 80 apart, so
    // normalize never gets a zero vector.
    const engine::Vector3 origin(-40.0f, up(random), across(random));
    const engine::Vector3 target(40.0f, up(random), across(random));
    scene.rays.emplace_back(origin, glm::normalize(target - origin));
  }
  return scene;
}

void BM_RaycastAllThroughFacade(benchmark::State& state) {
  const RayScene scene = MakeRayScene();
  World world;
  std::vector<GameObject*> parents;
  for (int i = 0; i < 25; ++i) parents.push_back(world.CreateGameObject("group"));
  for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
    const RayScene::Piece& piece = scene.pieces[i];
    GameObject* object = world.CreateGameObject("piece");
    // Odd pieces are the boxes, so the children are all boxes. As 25 is odd, the remainders reach
    // every parent: piece 27 goes to parent 2, and each parent gets ten children.
    if (i % 2 == 1) object->transform()->SetParent(parents[i % parents.size()]->transform());
    object->transform()->SetPosition(piece.position);
    if (piece.sphere) {
      object->AddComponent<engine::SphereCollider>()->radius = piece.size * 0.5f;
    } else {
      object->AddComponent<BoxCollider>()->size = engine::Vector3(piece.size);
    }
  }
  world.Step(kFrame);
  std::size_t found = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : scene.rays) {
      found += engine::Physics::RaycastAll(origin, direction, engine::Physics::kInfinity, engine::Physics::kAllLayers)
                   .size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  // The hit total runs on over all iterations, so it is divided by iterations times rays: 60000
  // hits in 2 iterations give 3 per ray. Unequal figures within the pair mean that the two sides
  // did not do the same work.
  state.counters["hits_per_ray"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastAllThroughFacade)->Unit(benchmark::kMillisecond);

// Baseline: the same colliders and rays against the backend, with no hand-over before each query.
void BM_RaycastAllBackendOnly(benchmark::State& state) {
  const RayScene scene = MakeRayScene();
  PhysicsBackend physics;
  for (const RayScene::Piece& piece : scene.pieces) {
    ColliderDesc desc;
    desc.pose.position = piece.position;
    desc.shape =
        piece.sphere ? ColliderShape::Sphere(piece.size * 0.5f) : ColliderShape::Box(engine::Vector3(piece.size));
    physics.CreateCollider(desc);
  }
  // One vector serves every ray, so the sum below relies on each query replacing the previous
  // ray's hits.
  std::vector<engine::QueryHit> hits;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : scene.rays) {
      physics.RaycastAll(origin, direction, engine::kInfiniteDistance, engine::QueryFilter{}, hits);
      found += hits.size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits_per_ray"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastAllBackendOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
