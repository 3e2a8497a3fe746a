// Explosions among shootables: 20 detonations a frame among 100 shootable targets (a Health and a
// sphere Shootable each) and 50 static walls, with a shared tracer line drawing a tracer each frame.
// Beside it, the raw physics queries those detonations make (two overlap spheres, one all-hits ray
// per collider of the outer shell), so the figure is a ratio. Reported: time per explosion, and heap
// allocations per steady frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/projectiles/explosion.h"
#include "hero/projectiles/shared_bullet_tracer.h"
#include "support/alloc_counter.h"
#include "support/pair_report.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kTargets = 100;
constexpr int kWalls = 50;
constexpr int kExplosionsPerFrame = 20;
constexpr int kWarmFrames = 60;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kInner = 1.5f;
constexpr float kOuter = 4.0f;
constexpr engine::LayerMask kEverything{-1};

struct BlastWorld {
  BlastWorld() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "AccuracyCounter"});
    engine::Random::InitState(3);
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();

    world.BeginBuild();
    GameObject* camera = world.CreateGameObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({10, 10, -20});
    // Targets on a 10 x 10 grid two units apart; walls scattered among them.
    for (int i = 0; i < kTargets; ++i) {
      GameObject* target = world.CreateGameObject("Target" + std::to_string(i));
      target->transform()->SetPosition({2.0f * static_cast<float>(i % 10), 2.0f * static_cast<float>(i / 10), 0});
      target->AddComponent<engine::SphereCollider>()->radius = 0.4f;
      auto* health = target->AddComponent<game::Health>();
      // Never dies: every frame of the run is the same steady frame.
      health->startingHealth = 1e30f;
      health->maxHealth = 1e30f;
      target->AddComponent<game::Shootable>();
    }
    for (int i = 0; i < kWalls; ++i) {
      GameObject* wall = world.CreateGameObject("Wall" + std::to_string(i));
      wall->transform()->SetPosition({engine::Random::Range(0.0f, 18.0f), engine::Random::Range(0.0f, 18.0f), 0});
      wall->AddComponent<engine::BoxCollider>()->size = {0.3f, 1.5f, 2.0f};
    }
    GameObject* tracerObject = world.CreateGameObject("Tracer");
    tracer = tracerObject->AddComponent<game::SharedBulletTracer>();
    tracer->scrollCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    tracer->fadeCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    world.EndBuild();

    blast = world.CreateAssetObject("Blast");
    auto* e = blast->AddComponent<game::Explosion>();
    e->definateExplosionRadius = kInner;
    e->explosionRadius = kOuter;
    e->damage = 1;
    e->explosionForce = 5.0f;
    e->hitLayers = kEverything;
    for (int i = 0; i < kExplosionsPerFrame * 4; ++i)
      centres.emplace_back(engine::Random::Range(0.0f, 18.0f), engine::Random::Range(0.0f, 18.0f), 0.0f);
  }

  // One frame: a tracer, and when asked the explosions, each spawned, detonated and given back.
  void Frame(bool explode) {
    world.Step(kFrame);
    tracer->SpawnTracer(Vector3(0, 0, -5), Vector3(10, 10, 0), 0.0f);
    if (!explode) return;
    for (int i = 0; i < kExplosionsPerFrame; ++i) {
      const Vector3& at = centres[static_cast<std::size_t>(next)];
      next = (next + 1) % static_cast<int>(centres.size());
      GameObject* spawned = game::ObjectPoolManager::InstantiatePooled(blast, at, engine::Quaternion(1, 0, 0, 0));
      spawned->GetComponent<game::Explosion>()->InitiateExplosion(0.0f);
      game::ObjectPoolManager::DestroyPooled(spawned);
    }
  }

  // The queries one detonation at `at` makes, straight to the physics.
  void RawQueries(const Vector3& at) {
    engine::Physics::OverlapSphere(at, kInner, inner, kEverything);
    engine::Physics::OverlapSphere(at, kOuter, outer, kEverything);
    for (engine::Collider* collider : outer) {
      const Vector3 v = collider->bounds().center - at;
      const float d = glm::length(v);
      const Vector3 u = d <= 0.00001f ? Vector3(0.0f) : v / d;
      engine::Physics::RaycastAll(at + u * kInner, u, hits, d, kEverything);
      benchmark::DoNotOptimize(hits.data());
    }
  }

  engine::World world;
  game::SharedBulletTracer* tracer = nullptr;
  GameObject* blast = nullptr;
  std::vector<Vector3> centres;
  int next = 0;
  std::vector<engine::Collider*> inner;
  std::vector<engine::Collider*> outer;
  std::vector<engine::RaycastHit> hits;
};

void BM_FrameWithTwentyExplosions(benchmark::State& state) {
  BlastWorld w;
  for (int i = 0; i < kWarmFrames; ++i) w.Frame(true);
  std::uint64_t frames = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    w.Frame(true);
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kExplosionsPerFrame);
}

// The explosions alone, frame time left out: time per explosion.
void BM_Explosion(benchmark::State& state) {
  BlastWorld w;
  for (int i = 0; i < kWarmFrames; ++i) w.Frame(true);
  std::uint64_t explosions = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const Vector3& at = w.centres[static_cast<std::size_t>(w.next)];
    w.next = (w.next + 1) % static_cast<int>(w.centres.size());
    GameObject* spawned = game::ObjectPoolManager::InstantiatePooled(w.blast, at, engine::Quaternion(1, 0, 0, 0));
    spawned->GetComponent<game::Explosion>()->InitiateExplosion(0.0f);
    game::ObjectPoolManager::DestroyPooled(spawned);
    ++explosions;
  }
  state.counters["allocs_per_explosion"] =
      explosions ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(explosions) : 0.0;
  state.SetItemsProcessed(static_cast<std::int64_t>(explosions));
}

// The raw queries of one explosion: the baseline of BM_Explosion.
void BM_ExplosionRawQueriesBaseline(benchmark::State& state) {
  BlastWorld w;
  for (int i = 0; i < kWarmFrames; ++i) w.Frame(false);
  std::uint64_t explosions = 0;
  for (auto _ : state) {
    w.RawQueries(w.centres[static_cast<std::size_t>(w.next)]);
    w.next = (w.next + 1) % static_cast<int>(w.centres.size());
    ++explosions;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(explosions));
}

}  // namespace

BENCHMARK(BM_FrameWithTwentyExplosions);
BENCHMARK(BM_Explosion);
BENCHMARK(BM_ExplosionRawQueriesBaseline);

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_Explosion", "BM_ExplosionRawQueriesBaseline"}});
}
