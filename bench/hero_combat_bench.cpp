// Hits on shootable targets: 30 enemies, each a Health on its root and a Shootable on its body,
// hit by 10 shots per frame through Shootable.Shot and Health.DamageHealth with the combo and
// accuracy counters present. Reported: time per shot, and heap allocations per steady frame
// (frames plus their shots), beside a baseline of the same frames without shots.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "support/alloc_counter.h"

namespace {

using engine::GameObject;

// Fires shots in turn at a fixed set of enemies and measures them with and without the frame
// around them. CombatWorld builds the scene and its Frame steps the world, then shoots if asked.
// RunFrames gives the shooting benchmark and its baseline the same warm-up and counting, while the
// per-shot benchmark calls Shot directly and steps the world only during warm-up. One shot record
// and one target index are shared by successive shots, so both must be brought up to date around
// each Shot.
constexpr int kTargets = 30;
constexpr int kShotsPerFrame = 10;
constexpr int kWarmFrames = 30;
constexpr float kFrame = 1.0f / 60.0f;

struct CombatWorld {
  CombatWorld() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "DynamicBin", "ComboCounter", "AccuracyCounter"});
    // A fixed seed gives each run the same random sequence.
    engine::Random::InitState(1);
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();

    world.BeginBuild();
    GameObject* comboObject = world.CreateGameObject("ComboCounter");
    comboObject->SetTag("ComboCounter");
    // The combo counter gets its two counters by pointer; all three components sit on the one
    // tagged object.
    auto* hits = comboObject->AddComponent<game::StatCounterFloat>();
    auto* multiplier = comboObject->AddComponent<game::StatCounter>();
    auto* combo = comboObject->AddComponent<game::ComboCounter>();
    combo->comboCounter = hits;
    combo->multiplyCounter = multiplier;
    GameObject* accuracyObject = world.CreateGameObject("AccuracyCounter");
    accuracyObject->SetTag("AccuracyCounter");
    auto* accuracy = accuracyObject->AddComponent<game::AccuracyCounter>();
    // Three StatCounters share this object, and only these pointers tell them apart; a search by
    // type could not.
    accuracy->totalShots = accuracyObject->AddComponent<game::StatCounter>();
    accuracy->totalHits = accuracyObject->AddComponent<game::StatCounter>();
    accuracy->accuracy = accuracyObject->AddComponent<game::StatCounter>();
    for (int i = 0; i < kTargets; ++i) {
      GameObject* enemy = world.CreateGameObject("Enemy" + std::to_string(i));
      auto* health = enemy->AddComponent<game::Health>();
      // Never dies: every frame of the run is the same steady frame.
      health->startingHealth = 1e30f;
      // Neighbouring floats near 1e30 lie about 7.6e22 apart, so subtracting a damage of 1 leaves
      // the value unchanged however many shots land.
      health->maxHealth = 1e30f;
      GameObject* body = world.CreateGameObject("Body");
      // The parent link is the only tie between the Shootable and the Health: no field set here
      // names the one to the other.
      body->transform()->SetParent(enemy->transform());
      auto* shootable = body->AddComponent<game::Shootable>();
      // Both flags are on, so the work for combo and accuracy belongs to the cost of a shot.
      shootable->countInCombo = true;
      shootable->countTowardsAccuracy = true;
      targets.push_back(shootable);
    }
    world.EndBuild();
    shot.damage = 1.0f;
    shot.weaponType = game::WeaponType::Rifle;
  }

  // One frame and, when asked, its shots.
  void Frame(bool shoot) {
    // The step comes first, so anything the shots leave for a later update is handled in the next
    // frame's step.
    world.Step(kFrame);
    if (!shoot) return;
    for (int i = 0; i < kShotsPerFrame; ++i) {
      // The record is reused, and a flag left set by one shot would carry over into the next.
      shot.countedAccuracy = false;
      targets[next]->Shot(shot);
      // Ten shots a frame over 30 targets hit 0 to 9, then 10 to 19, then 20 to 29, so each enemy
      // is hit once in three frames.
      next = (next + 1) % kTargets;
    }
  }

  engine::World world;
  // Plain pointers to components in world; they hold only while it lives.
  std::vector<game::Shootable*> targets;
  game::OnShotParameters shot;
  int next = 0;
};

void RunFrames(benchmark::State& state, bool shoot) {
  CombatWorld w;
  // With shots, 30 frames make 300 shots, ten on each enemy, before anything is counted.
  for (int i = 0; i < kWarmFrames; ++i) w.Frame(shoot);
  std::uint64_t frames = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    w.Frame(shoot);
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  // The baseline fires nothing, so it reports no item rate.
  if (shoot) state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kShotsPerFrame);
}

void BM_FrameWithTenShots(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameAloneBaseline(benchmark::State& state) { RunFrames(state, false); }

// The shots alone, frame time left out: time per shot.
void BM_ShotThroughShootableAndHealth(benchmark::State& state) {
  CombatWorld w;
  for (int i = 0; i < kWarmFrames; ++i) w.Frame(true);
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t shots = 0;
  // No Step runs in this loop: the shots follow one another within a single game frame, and
  // per-frame work stays out of the figure.
  for (auto _ : state) {
    w.shot.countedAccuracy = false;
    w.targets[w.next]->Shot(w.shot);
    w.next = (w.next + 1) % kTargets;
    ++shots;
  }
  state.counters["allocs_per_shot"] =
      shots ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(shots) : 0.0;
  state.SetItemsProcessed(static_cast<std::int64_t>(shots));
}

}  // namespace

BENCHMARK(BM_FrameWithTenShots);
BENCHMARK(BM_FrameAloneBaseline);
BENCHMARK(BM_ShotThroughShootableAndHealth);

BENCHMARK_MAIN();
