// The hero's shooting: a held touch on 30 shootable enemies spread over the screen, an instant gun of
// 600 shots a second at 60 frames a second (10 shots a frame) through PlayerShooting's firing loop,
// hit search and delivery. Beside it, the same frames making only the raw physics queries a shot
// makes (the danger-bullet ray, the two auto-aim sphere casts and the line to the chosen enemy) and
// the shot record handed to the target. Reported: time per shot, heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"
#include "support/alloc_counter.h"
#include "support/pair_report.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs two kinds of frame on the same scene: ShootingFrame places a touch and lets the world's
// step drive PlayerShooting, while RawFrame steps without a touch and then makes the queries and
// Shot calls by hand. RunFrames builds a fresh ShootingWorld, warms it up, times the chosen frame
// and reports allocations. It also reads the gun's clip before and after, so the table shows how
// many rounds really left the gun in a frame. main prints the ratio of the two.
constexpr int kTargets = 30;
constexpr int kShotsPerFrame = 10;
constexpr int kWarmFrames = 60;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemyLayer = 9;
constexpr int kDangerLayer = 11;

// Turns a layer number into a mask with that one bit set: 9 gives 512 and 11 gives 2048. The shift
// is on an int, so layers 0 to 30 give positive values.
engine::LayerMask Mask(int layer) { return engine::LayerMask{1 << layer}; }

// Answers the aim messages, as the hero's cover logic does in the game.
class AimListener : public engine::Behaviour {
 public:
  // Empty on purpose: the aim messages find a receiver, and its own work adds next to nothing to
  // the frame.
  void OnAim() {}
  void OnAimOver() {}
  static void Register() {
    // A new ShootingWorld is built each time the library enters a benchmark, so the class may be
    // registered only on the first call.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<AimListener, engine::Behaviour>("AimListener")
        .Method("OnAim", &AimListener::OnAim)
        .Method("OnAimOver", &AimListener::OnAimOver);
  }
};

// Types and tags come first, then the bin, pool manager and input manager, then the gun template,
// then the scene between BeginBuild and EndBuild. Later parts point to earlier ones, as
// startingGun does to the template.
struct ShootingWorld {
  ShootingWorld() {
    game::RegisterGameTypes();
    AimListener::Register();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "AccuracyCounter", "AmmoClipCounter",
                          "AmmoReserveCounter"});
    engine::Random::InitState(1);
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
    world.CreateGameObject("InputManager")->AddComponent<game::InputManager>();

    GameObject* gunTemplate = world.CreateAssetObject("Rifle");
    auto* gun = gunTemplate->AddComponent<game::PlayerGun>();
    // 600 shots a second over 60 frames a second makes the ten of kShotsPerFrame; a change to
    // either rate has to be matched there.
    gun->rateOfFire = 600.0f;
    gun->automatic = true;
    // 1 << 30 is 1073741824 rounds, enough for over 100 million frames at ten a frame, so no
    // reload breaks the steady state.
    gun->roundsPerClip = 1 << 30;
    GameObject* muzzle = world.CreateAssetObject("MuzzleFlash_Locator");
    muzzle->transform()->SetParent(gunTemplate->transform());

    world.BeginBuild();
    world.CreateGameObject("Initialisation")->AddComponent<game::InitialisationController>();
    GameObject* cameraObject = world.CreateGameObject("MainCamera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition(Vector3(0.0f, 1.0f, -10.0f));
    GameObject* accuracyObject = world.CreateGameObject("AccuracyCounter");
    accuracyObject->SetTag("AccuracyCounter");
    auto* accuracy = accuracyObject->AddComponent<game::AccuracyCounter>();
    accuracy->totalShots = accuracyObject->AddComponent<game::StatCounter>();
    accuracy->totalHits = accuracyObject->AddComponent<game::StatCounter>();
    accuracy->accuracy = accuracyObject->AddComponent<game::StatCounter>();
    // The same string serves as object name and tag, and it must be in the SetDefinedTags list
    // above.
    for (const char* tag : {"AmmoClipCounter", "AmmoReserveCounter"}) {
      GameObject* counter = world.CreateGameObject(tag);
      counter->SetTag(tag);
      counter->AddComponent<game::StatCounter>();
    }
    for (int i = 0; i < kTargets; ++i) {
      GameObject* enemy = world.CreateGameObject("Enemy" + std::to_string(i));
      auto* health = enemy->AddComponent<game::Health>();
      // Never dies: every frame of the run is the same steady frame.
      health->startingHealth = 1e30f;
      health->maxHealth = 1e30f;
      enemy->SetLayer(kEnemyLayer);
      enemy->AddComponent<engine::SphereCollider>()->radius = 0.4f;
      auto* shootable = enemy->AddComponent<game::Shootable>();
      shootable->countTowardsAccuracy = true;
      // Six columns and five rows: x runs from -6 to 4 and y from -1 to 5. Enemy 8 falls in column
      // 2, row 1, at (-2, 0.5, 15).
      const Vector3 at(-6.0f + 2.0f * static_cast<float>(i % 6), -1.0f + 1.5f * static_cast<float>(i / 6), 15.0f);
      enemy->transform()->SetPosition(at);
      targets.push_back(shootable);
      // Pushed together with targets, so one index picks an enemy and its position in both lists.
      // The stored position stays right only while the enemies stand still.
      positions.push_back(at);
    }
    GameObject* hero = world.CreateGameObject("Hero");
    hero->SetTag("Player");
    auto* heroHealth = hero->AddComponent<game::Health>();
    heroHealth->startingHealth = 3.0f;
    shooting = hero->AddComponent<game::PlayerShooting>();
    shooting->startingGun = gunTemplate;
    shooting->playerShootableLayers = Mask(kEnemyLayer);
    shooting->charlieLayers = Mask(kEnemyLayer);
    // This setup puts no object on the danger layer, so that search is paid for without hits being
    // arranged for it.
    shooting->dangerBulletLayers = Mask(kDangerLayer);
    GameObject* wrist = world.CreateGameObject("Wrist_Right");
    wrist->transform()->SetParent(hero->transform());
    wrist->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    hero->AddComponent<AimListener>();
    world.EndBuild();
    // Takes the scene through its first frame before any touch arrives.
    world.Step(kFrame);
    shot.damage = 1.0f;
    shot.weaponType = game::WeaponType::Rifle;
  }

  // Projects a world point through the scene's camera and drops the depth, leaving the x and y
  // that a touch needs.
  [[nodiscard]] engine::Vector2 ScreenOf(const Vector3& at) const {
    const Vector3 screen = camera->WorldToScreenPoint(at);
    return engine::Vector2(screen.x, screen.y);
  }

  // One frame with the finger on the next target.
  void ShootingFrame() {
    // The first call sends Began and later ones Moved, all with touch id 0, so the game sees one
    // finger that slides from enemy to enemy and is never lifted.
    const auto phase = held ? engine::TouchPhase::Moved : engine::TouchPhase::Began;
    // The touch has to be in place before Step, which is where the game reads it and fires.
    world.GetOrAddSystem<engine::InputSystem>().InjectTouch(0, phase, ScreenOf(positions[next]));
    held = true;
    next = (next + 1) % kTargets;
    world.Step(kFrame);
  }

  // One frame and the queries of ten shots at the next targets, made by hand.
  void RawFrame() {
    // The same step as in ShootingFrame but with no touch injected, so both figures carry the cost
    // of an ordinary frame.
    world.Step(kFrame);
    for (int i = 0; i < kShotsPerFrame; ++i) {
      const engine::Ray ray = camera->ScreenPointToRay(Vector3(ScreenOf(positions[next]), 0.0f));
      engine::Physics::RaycastAll(ray, danger, engine::Physics::kInfinity, Mask(kDangerLayer));
      engine::Physics::SphereCastAll(ray, 0.5f, enemies, engine::Physics::kInfinity, Mask(kEnemyLayer));
      engine::Physics::SphereCastAll(ray, 0.2f, narrow, engine::Physics::kInfinity, engine::LayerMask{});
      // Calling front() on an empty vector is undefined, so the line query is made only when the
      // wide cast found something; its first hit serves as the chosen enemy.
      if (!enemies.empty()) {
        const Vector3 toward = enemies.front().point - ray.origin;
        engine::Physics::RaycastAll(ray.origin, toward, line, engine::Physics::kInfinity, Mask(kEnemyLayer));
      }
      shot.countedAccuracy = false;
      targets[next]->Shot(shot);
      // Moves on after each shot, so a raw frame covers ten enemies, while ShootingFrame stays on
      // one for the whole frame.
      next = (next + 1) % kTargets;
    }
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  game::PlayerShooting* shooting = nullptr;
  std::vector<game::Shootable*> targets;
  std::vector<Vector3> positions;
  // Kept as members so that their storage is reused from one query to the next.
  std::vector<engine::RaycastHit> danger, enemies, narrow, line;
  game::OnShotParameters shot;
  int next = 0;
  bool held = false;
};

// Takes the frame function as a template parameter, so both benchmarks share the warm-up and
// counting, and the lambda is called directly.
template <typename Step>
void RunFrames(benchmark::State& state, Step step) {
  ShootingWorld w;
  // Room for 16 hits in each list before counting starts, so short results cause no allocation for
  // growth in the raw frames.
  w.danger.reserve(16);
  w.enemies.reserve(16);
  w.narrow.reserve(16);
  w.line.reserve(16);
  for (int i = 0; i < kWarmFrames; ++i) step(w);
  // Read after the warm-up, so only rounds from the counted frames enter the difference. Without a
  // current gun both readings fall back to 0.
  const int clipBefore = w.shooting->CurrentGun() ? w.shooting->CurrentGun()->ClipAmmoLeft() : 0;
  std::uint64_t frames = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    step(w);
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  const int clipAfter = w.shooting->CurrentGun() ? w.shooting->CurrentGun()->ClipAmmoLeft() : 0;
  // A clip that drops by 600 over 60 frames gives 10. RawFrame calls Shot without going through
  // the gun, so its shots don't show here.
  state.counters["shots_per_frame"] =
      frames ? static_cast<double>(clipBefore - clipAfter) / static_cast<double>(frames) : 0.0;
  // Uses the planned ten shots a frame, not the measured number, so the rate per shot holds for
  // the gun only while shots_per_frame reads 10.
  state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kShotsPerFrame);
}

void BM_TenShotsAFrameThroughPlayerShooting(benchmark::State& state) {
  RunFrames(state, [](ShootingWorld& w) { w.ShootingFrame(); });
}
void BM_TenShotsAFrameRawQueriesBaseline(benchmark::State& state) {
  RunFrames(state, [](ShootingWorld& w) { w.RawFrame(); });
}

}  // namespace

BENCHMARK(BM_TenShotsAFrameThroughPlayerShooting);
BENCHMARK(BM_TenShotsAFrameRawQueriesBaseline);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratios come from results the reporter receives during the run, so this must follow
  // RunSpecifiedBenchmarks.
  reporter.PrintRatios({{"BM_TenShotsAFrameThroughPlayerShooting", "BM_TenShotsAFrameRawQueriesBaseline"}});
  benchmark::Shutdown();
  return 0;
}
