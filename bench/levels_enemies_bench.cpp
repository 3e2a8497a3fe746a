// Enemies at work: 30 enemies run their pop-up cycle (spawn, shoot clip with its shot events, idle
// wait) and fire sprays of pooled bullets, a danger shot among them, at the hero, whose body takes
// the hits through physics. 600 frames at 1/60 s per run. Reported: time per frame, and heap
// allocations per steady frame (after a warm-up that fills the pools), beside a baseline of the
// same world with the enemies held back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "levels/enemies/charlie_animation.h"
#include "levels/enemies/charlie_bullet.h"
#include "levels/enemies/charlie_shooting.h"
#include "support/alloc_counter.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kEnemies = 30;
// A run is 21 s of game time. The first 900 frames are 15 s, which leaves 360 frames, or 6 s, for
// the allocation count.
constexpr int kFrames = 1260;
constexpr int kWarmFrames = 900;  // the bullet pools stop growing only after some 15 s
constexpr float kFrame = 1.0f / 60.0f;

// One complete scene: a hero, 30 enemies, the bullet templates and the clips they share. Both
// benchmarks build it in the same way, and start decides only whether the enemies' cycles are set
// going.
struct EnemyWorld {
  explicit EnemyWorld(bool start) {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "CharlieAimNode"});
    world.SetLayerName(9, "Disabled");
    // Seeded again for each world, so the engine's random numbers start from the same state in
    // every run.
    engine::Random::InitState(1);
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();

    world.BeginBuild();
    GameObject* camera = world.CreateGameObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    GameObject* hero = world.CreateGameObject("Hero");
    hero->SetTag("Player");
    hero->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    auto* health = hero->AddComponent<game::Health>();
    // Far above any ordinary sum of hits, so the hero stays a target for the whole run.
    health->startingHealth = health->maxHealth = 1e30f;
    hero->AddComponent<game::Shootable>();
    hero->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    auto* heroBody = hero->AddComponent<engine::Rigidbody>();
    // Kinematic, so impacts do not push the hero away from its place in front of the enemies.
    heroBody->isKinematic = true;
    GameObject* aim = world.CreateGameObject("Aim");
    aim->SetTag("CharlieAimNode");
    aim->transform()->SetParent(hero->transform(), false);
    world.EndBuild();

    // The templates and clips are made before the enemies, whose components take pointers to them.
    GameObject* bullet = BulletTemplate("Bullet");
    GameObject* danger = BulletTemplate("DangerBullet");
    GameObject* warning = world.CreateAssetObject("Warning");
    warning->AddComponent<game::FollowXYZ>();

    // The world takes ownership of the clips, and all enemies share the raw pointers it returns.
    auto* shoot = world.AdoptAsset(std::make_unique<engine::AnimationClip>("Shoot"));
    shoot->SetLength(1.0f);
    engine::AnimationEvent event;
    // The event fires 0.1 s into the 1 s clip and names the method to call as a string, so
    // renaming that method means changing it here too.
    event.time = 0.1f;
    event.functionName = "PrepareShot";
    event.parameter = engine::AnimationEventParameter::Int;
    event.intParameter = 1;
    shoot->AddEvent(event);
    auto* spawn = world.AdoptAsset(std::make_unique<engine::AnimationClip>("Spawn"));
    spawn->SetLength(0.3f);
    auto* idle = world.AdoptAsset(std::make_unique<engine::AnimationClip>("Idle"));
    idle->SetLength(0.5f);
    idle->wrapMode = engine::WrapMode::Loop;

    world.BeginBuild();
    for (int i = 0; i < kEnemies; ++i) {
      GameObject* enemy = world.CreateGameObject("Enemy" + std::to_string(i));
      // Three rows of ten: enemy 23 stands at x = 23 % 10 - 5 = -2 and y = 23 / 10 = 2. The
      // division must stay in integers, or the rows would become a slope.
      enemy->transform()->SetPosition(Vector3(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10), 20.0f));
      GameObject* muzzle = world.CreateGameObject("BulletSpawn");
      muzzle->transform()->SetParent(enemy->transform(), false);
      // With automatic playing off, the Animation component starts no clip by itself, which
      // matters for the baseline.
      enemy->AddComponent<engine::Animation>()->playAutomatically = false;
      enemy->AddComponent<game::Health>();
      auto* cycle = enemy->AddComponent<game::CharlieAnimation>();
      cycle->spawnAnimation = spawn;
      cycle->shootAnimation = shoot;
      cycle->idleAnimation = idle;
      cycle->randomSpawnDelay = 1.0f;
      cycle->minWait = 0.2f;
      cycle->maxWait = 0.8f;
      auto* shooting = enemy->AddComponent<game::CharlieShooting>();
      shooting->bulletPrefab = bullet;
      shooting->dangerBulletPrefab = danger;
      shooting->dangerEffect = warning;
      shooting->dangerEffectSpawn = muzzle->transform();
      shooting->dangerShotPercentage = 0.3f;
      shooting->minBulletsPerSpray = 2;
      shooting->maxBulletsPerSpray = 5;
      shooting->bulletsPerSecond = 6.0f;
      shooting->inaccuracy = Vector3(0.5f, 0.5f, 0.0f);
      shooting->prepareShotIndex = 0;
      cycles[i] = cycle;
    }
    world.EndBuild();
    // Runs after EndBuild, when all enemies have their components and settings.
    if (start)
      for (game::CharlieAnimation* cycle : cycles) cycle->StartSpawn();
  }

  // Builds a template with the body on the parent and the collider on a child. A speed of 20 over
  // a lifetime of 1.5 gives a reach of 30, twice the distance in z between the enemies at 20 and
  // the hero at 5.
  GameObject* BulletTemplate(const std::string& name) {
    GameObject* t = world.CreateAssetObject(name);
    t->AddComponent<engine::Rigidbody>()->useGravity = false;
    t->AddComponent<game::Shootable>();
    auto* b = t->AddComponent<game::CharlieBullet>();
    b->speed = 20.0f;
    b->lifeTime = 1.5f;
    GameObject* collider = world.CreateAssetObject(name + "Collider");
    collider->transform()->SetParent(t->transform());
    collider->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    return t;
  }

  engine::World world;
  // Pointers to components that the world owns, valid as long as it lives. They are filled while
  // the enemies are built and used at the end of the constructor.
  game::CharlieAnimation* cycles[kEnemies] = {};
};

// Each iteration gets a fresh world, so the pools fill again from nothing. Building and destroying
// it happen with the timer paused. The warm-up frames are timed but left out of the allocation
// count.
void RunFrames(benchmark::State& state, bool start) {
  std::uint64_t frames = 0;
  std::uint64_t steadyFrames = 0;
  std::uint64_t steadyAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<EnemyWorld>(start);
    state.ResumeTiming();
    for (int i = 0; i < kWarmFrames; ++i) w->world.Step(kFrame);
    const std::uint64_t before = bench::AllocationCount();
    for (int i = kWarmFrames; i < kFrames; ++i) w->world.Step(kFrame);
    steadyAllocations += bench::AllocationCount() - before;
    steadyFrames += kFrames - kWarmFrames;
    // Counts the warm-up frames too, because the timer ran during them. Dividing the time by the
    // steady frames alone would overstate the cost of a frame.
    frames += kFrames;
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["allocs_per_steady_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  // The inverted rate is time divided by frames: three runs are 3780 frames, so 7.56 s in total
  // reads as 2 ms per frame.
  state.counters["time_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ThirtyEnemiesCyclingAndShooting(benchmark::State& state) { RunFrames(state, true); }
void BM_ThirtyEnemiesHeldBackBaseline(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_ThirtyEnemiesCyclingAndShooting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirtyEnemiesHeldBackBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
