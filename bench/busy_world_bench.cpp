// The engine beside the floors a game of this kind needs, one pair per figure, all in one run so that
// each ratio reads off the same machine state:
//  - a frame of N behaviours that override only Update, against N virtual calls over heap objects;
//  - a named message to an object with 8 components, against 8 direct virtual calls;
//  - Physics::Raycast (first hit and all hits) among N colliders, against raw Bullet's rayTest on a
//    collision world holding the same shapes;
//  - a busy world (its steady frame's heap allocations are counted too), against the same work
//    written directly on raw Bullet and plain arrays;
//  - 100 delayed calls due among many pending, against 100 due among none.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "support/alloc_counter.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::World;

constexpr float kFrame = 0.02f;  // the default fixed step: one physics step a frame
constexpr std::uint32_t kSeed = 20261229;
const Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

void AllocationsPerIteration(benchmark::State& state, std::uint64_t allocations) {
  // The total goes in, not an average: kAvgIterations divides it by the iterations run, so 3000
  // allocations over 1000 iterations show as 3.
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Behaviours ------------------------------------------------------------------------------------

class Counter : public Behaviour {
 public:
  float value = 0.0f;
  // The three hooks each do a single addition, so the benchmarks below measure the cost of
  // reaching them rather than the work inside.
  void Update() override { value += 0.5f; }
  void OnPing() { value += 1.0f; }
  void Tick() { value += 2.0f; }
};

// The floor's calls: the same classes' hooks, called directly through the base, on heap objects
// that no world holds.
std::vector<std::unique_ptr<Counter>> PlainCounters(std::size_t count) {
  std::vector<std::unique_ptr<Counter>> counters;
  for (std::size_t i = 0; i < count; ++i) counters.push_back(std::make_unique<Counter>());
  return counters;
}

void RegisterCounter() {
  // The library may call a benchmark function several times while it settles the number of
  // iterations, and more than one benchmark needs the class. The static initialiser registers it
  // on the first call and does nothing on later ones.
  static const bool done = [] {
    engine::ClassDB::Class<Counter, Behaviour>("BusyCounter")
        .Field("value", &Counter::value)
        .Method("OnPing", &Counter::OnPing)
        .Method("Tick", &Counter::Tick);
    return true;
  }();
  static_cast<void>(done);
}

void BM_FrameOfUpdateOnlyBehaviours(benchmark::State& state) {
  RegisterCounter();
  const auto count = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < count; ++i) world.CreateGameObject("C")->AddComponent<Counter>();
  world.Step(kFrame);
  world.Step(kFrame);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(kFrame);
  AllocationsPerIteration(state, bench::AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfUpdateOnlyBehaviours)->Arg(500)->Arg(5000)->Arg(50000);

void BM_FloorVirtualUpdates(benchmark::State& state) {
  const std::vector<std::unique_ptr<Counter>> counters = PlainCounters(static_cast<std::size_t>(state.range(0)));
  std::vector<Behaviour*> hooks;
  for (const auto& c : counters) hooks.push_back(c.get());
  for (auto _ : state) {
    for (Behaviour* b : hooks) b->Update();
    // Makes the compiler treat the counters' memory as read here, so the additions cannot be
    // dropped or merged across iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloorVirtualUpdates)->Arg(500)->Arg(5000)->Arg(50000);

void BM_MessageToEightComponents(benchmark::State& state) {
  RegisterCounter();
  World world;
  GameObject* g = world.CreateGameObject("G");
  // Eight components of one class, all of which have the message's method, so a single SendMessage
  // has eight receivers to reach.
  for (int i = 0; i < 8; ++i) g->AddComponent<Counter>();
  const engine::Name ping("OnPing");
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(g->SendMessage(ping));
  AllocationsPerIteration(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_MessageToEightComponents);

void BM_FloorEightVirtualCalls(benchmark::State& state) {
  const std::vector<std::unique_ptr<Counter>> counters = PlainCounters(8);
  std::vector<Behaviour*> hooks;
  for (const auto& c : counters) hooks.push_back(c.get());
  for (auto _ : state) {
    // Update is called in place of OnPing: it is the virtual one of the two, and both are a single
    // addition.
    for (Behaviour* b : hooks) b->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorEightVirtualCalls);

// 100 calls scheduled each frame, due at the next, among `pending` calls due far later.
void BM_HundredDelayedCallsDue(benchmark::State& state) {
  RegisterCounter();
  World world;
  std::vector<Counter*> counters;
  for (int i = 0; i < 100; ++i) counters.push_back(world.CreateGameObject("C")->AddComponent<Counter>());
  const engine::Name tick("Tick");
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    // Due times are 1,000,000 seconds and up, one second apart. At 0.02 seconds a frame the first
    // would need 50 million frames, so these calls only lie pending. They go round the 100
    // counters in turn: with 1000 pending each counter holds 10, with 100000 each holds 1000.
    counters[static_cast<std::size_t>(i % 100)]->Invoke(tick, 1.0e6f + static_cast<float>(i));
  }
  world.Step(kFrame);
  for (auto _ : state) {
    // Scheduling is timed together with delivery, and so are the counters' own Update calls. Both
    // are the same for the three arguments, so what differs between them is the cost of the
    // pending calls.
    for (Counter* c : counters) c->Invoke(tick, 0.0f);
    world.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredDelayedCallsDue)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Ray casts --------------------------------------------------------------------------------------

// Spheres and boxes scattered in a 60 x 20 x 60 block, half of them children of 25 parents (as
// level geometry is), and rays through it from its sides.
struct Piece {
  Vector3 position{0.0f};
  float size = 1.0f;
  bool sphere = false;
};
struct RayCase {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f};
};
constexpr int kRays = 1000;
constexpr float kRayLength = 200.0f;

void MakeRayScene(int count, std::vector<Piece>& pieces, std::vector<RayCase>& rays) {
  // A fixed seed and a fresh generator in each call: the engine's world and Bullet's, given the
  // same count, get the same pieces and the same rays.
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> across(-30.0f, 30.0f);
  std::uniform_real_distribution<float> up(0.0f, 20.0f);
  std::uniform_real_distribution<float> size(0.3f, 2.0f);
  for (int i = 0; i < count; ++i) {
    pieces.push_back({Vector3(across(random), up(random), across(random)), size(random), i % 2 == 0});
  }
  for (int i = 0; i < kRays; ++i) {
    // Rays run from the plane x = -40 to the plane x = 40, so they start outside the pieces and
    // cross the whole block. The longest such crossing is the root of 80 x 80 + 20 x 20 + 60 x 60,
    // about 102 units, well under kRayLength.
    const Vector3 origin(-40.0f, up(random), across(random));
    const Vector3 target(40.0f, up(random), across(random));
    rays.push_back({origin, glm::normalize(target - origin)});
  }
}

struct EngineRayWorld {
  explicit EngineRayWorld(int count) {
    std::vector<Piece> pieces;
    MakeRayScene(count, pieces, rays);
    std::vector<GameObject*> parents;
    for (int i = 0; i < 25; ++i) parents.push_back(world.CreateGameObject("group"));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      GameObject* object = world.CreateGameObject("piece");
      // Odd pieces are the boxes, so it is the boxes that get a parent and the spheres that stay
      // at the top. The position is set afterwards and in world space, so the parent does not
      // shift a piece from where Bullet's world has it.
      if (i % 2 == 1) object->transform()->SetParent(parents[i % parents.size()]->transform());
      object->transform()->SetPosition(pieces[i].position);
      if (pieces[i].sphere) {
        object->AddComponent<engine::SphereCollider>()->radius = pieces[i].size * 0.5f;
      } else {
        object->AddComponent<engine::BoxCollider>()->size = Vector3(pieces[i].size);
      }
    }
    world.Step(kFrame);
  }
  World world;
  std::vector<RayCase> rays;
};

struct BulletRayWorld {
  explicit BulletRayWorld(int count) : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
    std::vector<Piece> pieces;
    MakeRayScene(count, pieces, rays);
    for (const Piece& piece : pieces) {
      if (piece.sphere) {
        shapes.push_back(std::make_unique<btSphereShape>(piece.size * 0.5f));
      } else {
        // Bullet takes half extents where BoxCollider takes the full size, hence the half.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(piece.size, piece.size, piece.size) * 0.5f));
      }
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->getWorldTransform().setOrigin(btVector3(piece.position.x, piece.position.y, piece.position.z));
      world.addCollisionObject(object.get());
      objects.push_back(std::move(object));
    }
    world.updateAabbs();
  }
  ~BulletRayWorld() {
    // Members are destroyed in reverse order, the objects before the world, and the world's
    // destructor walks the objects still in it. Taking them out first keeps it from reaching freed
    // ones.
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
  // The order of these members matters: the dispatcher is built on the configuration, and the
  // world on the three above it. The shapes come before the objects so that they outlive them,
  // since an object holds only a bare pointer to its shape.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<RayCase> rays;
};

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Readies Bullet's all-hits callback for another ray, keeping its lists' storage.
void Restart(btCollisionWorld::AllHitsRayResultCallback& result, const btVector3& from, const btVector3& to) {
  result.m_rayFromWorld = from;
  result.m_rayToWorld = to;
  result.m_closestHitFraction = 1.0f;
  // hasHit() reads this pointer, so one left from the previous ray would make a miss look like a
  // hit.
  result.m_collisionObject = nullptr;
  result.m_collisionObjects.resize(0);
  result.m_hitFractions.resize(0);
  result.m_hitNormalWorld.resize(0);
  result.m_hitPointWorld.resize(0);
}

void BM_RaycastFirstHit(benchmark::State& state) {
  EngineRayWorld scene(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  engine::RaycastHit hit;
  // An untimed pass over every ray, so that buffers grown by the first queries do not count as
  // allocations of the measured passes.
  for (const RayCase& ray : scene.rays) {
    found += engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, engine::Physics::kAllLayers) ? 1 : 0;
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const RayCase& ray : scene.rays) {
      found += engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, engine::Physics::kAllLayers) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  AllocationsPerIteration(state, bench::AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastFirstHit)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FloorBulletRayTestClosest(benchmark::State& state) {
  BulletRayWorld scene(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  for (auto _ : state) {
    for (const RayCase& ray : scene.rays) {
      const btVector3 from = ToBt(ray.origin);
      // Bullet wants two end points where the engine takes a direction and a length. The direction
      // is a unit vector, so 200 times it ends 200 units away, as far as the engine's ray goes.
      const btVector3 to = ToBt(ray.origin + ray.direction * kRayLength);
      // A fresh callback for each ray: it holds the fraction of the closest hit so far, and a
      // value kept from the last ray would cut this one short.
      btCollisionWorld::ClosestRayResultCallback result(from, to);
      scene.world.rayTest(from, to, result);
      found += result.hasHit() ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_FloorBulletRayTestClosest)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllHits(benchmark::State& state) {
  EngineRayWorld scene(static_cast<int>(state.range(0)));
  std::vector<engine::RaycastHit> hits;
  std::size_t found = 0;
  // One warm pass grows the caller's list.
  for (const RayCase& ray : scene.rays) {
    engine::Physics::RaycastAll(ray.origin, ray.direction, hits, kRayLength, engine::Physics::kAllLayers);
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const RayCase& ray : scene.rays) {
      found += static_cast<std::size_t>(
          engine::Physics::RaycastAll(ray.origin, ray.direction, hits, kRayLength, engine::Physics::kAllLayers));
    }
    benchmark::DoNotOptimize(found);
  }
  AllocationsPerIteration(state, bench::AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastAllHits)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Bullet's all-hits callback, its lists kept between rays as the engine's caller keeps its own.
void BM_FloorBulletRayTestAllHits(benchmark::State& state) {
  BulletRayWorld scene(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  btCollisionWorld::AllHitsRayResultCallback result(btVector3(0, 0, 0), btVector3(1, 0, 0));
  for (auto _ : state) {
    for (const RayCase& ray : scene.rays) {
      Restart(result, ToBt(ray.origin), ToBt(ray.origin + ray.direction * kRayLength));
      scene.world.rayTest(result.m_rayFromWorld, result.m_rayToWorld, result);
      found += static_cast<std::size_t>(result.m_collisionObjects.size());
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_FloorBulletRayTestAllHits)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The busy world -----------------------------------------------------------------------------------
//
// 30 actors of 4 behaviours each (move, spin, a timed self-message, an aim in LateUpdate), each
// casting one ray a frame (6 of them all-hits) right after it moved; 200 pooled projectiles, 100 of
// them out, with 20 taken and 20 given back a frame through ObjectPoolManager; 12 awake dynamic
// bodies on a floor; 70 boxes of scenery; 2 cameras and 300 renderers (actors, scenery, projectiles).

constexpr int kActors = 30;
constexpr int kAllHitsActors = 6;
constexpr int kScenery = 70;
constexpr int kBodies = 12;
constexpr int kProjectiles = 200;
constexpr int kProjectilesOut = 100;
// With 100 shots out and the 20 oldest replaced each frame, a shot is out for five frames.
constexpr int kPoolMoves = 20;
constexpr float kSpeed = 3.0f;      // units a second
constexpr float kTurn = 40.0f;      // degrees a second
constexpr float kPingEvery = 0.1f;  // seconds
constexpr float kRayReach = 40.0f;

Vector3 ActorStart(int i) {
  // The 30 actors stand on a circle of radius 15 around (0, 0.5, 20), 12 degrees apart: actor 0 is
  // at (15, 0.5, 20).
  const float angle = static_cast<float>(i) * (6.2831853f / kActors);
  return {std::cos(angle) * 15.0f, 0.5f, std::sin(angle) * 15.0f + 20.0f};
}
// Ten columns and seven rows, six units apart; the integer division gives the row. Crate 37 is in
// column 7 and row 3, so at (15, 1, 20). At height 1 a crate two units high stands on the floor,
// whose top is at 0.
Vector3 SceneryAt(int i) { return {static_cast<float>(i % 10) * 6.0f - 27.0f, 1.0f, static_cast<float>(i / 10) * 6.0f + 2.0f}; }
Vector3 BodyStart(int i) { return {static_cast<float>(i % 4) * 3.0f - 4.5f, 2.0f + static_cast<float>(i / 4), 30.0f}; }
Vector3 ShotAt(std::uint64_t n) {
  // The three divisors share no factor, so positions repeat only after 17 x 5 x 23 = 1955 shots.
  // They stay within x from -16 to 16, y from 2 to 6 and z from 5 to 27.
  return {static_cast<float>(n % 17) * 2.0f - 16.0f, 2.0f + static_cast<float>(n % 5), static_cast<float>(n % 23) + 5.0f};
}

class Mover : public Behaviour {
 public:
  // The step is 3 x 0.02 = 0.06 units along the actor's heading, from the constant kFrame and not
  // the world's clock, as in PlainMover. Together with Spinner's 0.8 degrees a frame it makes a
  // circle of about 4.3 units radius, closed after 450 frames, so the actors stay near their start
  // however long the run.
  void Update() override { transform()->Translate(Vector3(0.0f, 0.0f, kSpeed * kFrame)); }
};

class Spinner : public Behaviour {
 public:
  void Update() override { transform()->Rotate(Vector3(0.0f, kTurn * kFrame, 0.0f)); }
};

class Pinger : public Behaviour {
 public:
  int pings = 0;
  void Start() override { InvokeRepeating(engine::Name("Ping"), kPingEvery, kPingEvery); }
  void Ping() { ++pings; }
};

// Aims its gun at the next actor, then casts the actor's ray along its heading.
class Aimer : public Behaviour {
 public:
  // Both pointers are set by BusyWorld after the component is made and are used without a check,
  // so they must be in place before the first Step.
  engine::Transform* gun = nullptr;
  engine::Transform* target = nullptr;
  bool allHits = false;
  std::size_t found = 0;
  std::vector<engine::RaycastHit> hits;
  void Awake() override { hits.reserve(64); }
  void Update() override {
    const Vector3 forward = transform()->forward();
    const Vector3 from = transform()->position() + forward * 0.6f;
    if (allHits) {
      found += static_cast<std::size_t>(engine::Physics::RaycastAll(from, forward, hits, kRayReach));
    } else {
      engine::RaycastHit hit;
      found += engine::Physics::Raycast(from, forward, hit, kRayReach) ? 1 : 0;
    }
  }
  // Aiming waits for LateUpdate so that the target has already moved this frame and the gun
  // follows its final position.
  void LateUpdate() override { gun->LookAt(target->position()); }
};

class Shell : public Behaviour {
 public:
  float heat = 0.0f;
  void Start() override { heat = 1.0f; }
};

void RegisterBusyClasses() {
  static const bool done = [] {
    game::RegisterGameTypes();
    engine::ClassDB::Class<Mover, Behaviour>("BusyMover");
    engine::ClassDB::Class<Spinner, Behaviour>("BusySpinner");
    engine::ClassDB::Class<Pinger, Behaviour>("BusyPinger").Method("Ping", &Pinger::Ping);
    engine::ClassDB::Class<Aimer, Behaviour>("BusyAimer");
    engine::ClassDB::Class<Shell, Behaviour>("BusyShell").Field("heat", &Shell::heat);
    return true;
  }();
  static_cast<void>(done);
}

struct BusyWorld {
  BusyWorld() {
    RegisterBusyClasses();
    world.SetDefinedTags({"Untagged", "DynamicBin"});
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("Pools")->AddComponent<game::ObjectPoolManager>();

    for (const float x : {-10.0f, 10.0f}) {
      GameObject* g = world.CreateGameObject("Camera");
      g->transform()->SetPosition({x, 8.0f, -20.0f});
      g->AddComponent<engine::Camera>()->farClipPlane = 120.0f;
    }
    auto cube = std::make_unique<engine::Mesh>("Cube");
    const std::vector<Vector3> corners{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    cube->SetVertices(corners);
    mesh = world.AdoptAsset(std::move(cube));
    const auto drawn = [this](GameObject* g) {
      g->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
      g->AddComponent<engine::MeshRenderer>();
    };

    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 20.0f});
    floor->AddComponent<engine::BoxCollider>()->size = Vector3(100.0f, 1.0f, 100.0f);
    for (int i = 0; i < kScenery; ++i) {
      GameObject* g = world.CreateGameObject("Crate");
      g->transform()->SetPosition(SceneryAt(i));
      g->AddComponent<engine::BoxCollider>()->size = Vector3(2.0f);
      drawn(g);
    }
    for (int i = 0; i < kBodies; ++i) {
      GameObject* g = world.CreateGameObject("Ball");
      g->transform()->SetPosition(BodyStart(i));
      g->AddComponent<engine::SphereCollider>();
      // A threshold of 0 keeps the balls from falling asleep once they come to rest, so late
      // frames still pay for simulating them. The floor gets the same with DISABLE_DEACTIVATION.
      g->AddComponent<engine::Rigidbody>()->sleepThreshold = 0.0f;
    }
    std::vector<Aimer*> aimers;
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < kActors; ++i) {
      GameObject* g = world.CreateGameObject("Actor");
      g->transform()->SetPosition(ActorStart(i));
      g->transform()->SetEulerAngles({0.0f, static_cast<float>(i) * 12.0f, 0.0f});
      g->AddComponent<engine::SphereCollider>();
      drawn(g);
      g->AddComponent<Mover>();
      g->AddComponent<Spinner>();
      g->AddComponent<Pinger>();
      GameObject* arm = world.CreateGameObject("Arm");
      arm->transform()->SetParent(g->transform(), false);
      // The local offsets of arm and gun add up to (0.3, 0.2, 0.4), the point PlainAimer works out
      // in one step. The gun hangs two levels below the actor, so its world pose depends on the
      // arm as well.
      arm->transform()->SetLocalPosition({0.3f, 0.2f, 0.0f});
      GameObject* gun = world.CreateGameObject("Gun");
      gun->transform()->SetParent(arm->transform(), false);
      gun->transform()->SetLocalPosition({0.0f, 0.0f, 0.4f});
      Aimer* aimer = g->AddComponent<Aimer>();
      aimer->gun = gun->transform();
      aimer->allHits = i < kAllHitsActors;
      aimers.push_back(aimer);
      bodies.push_back(g->transform());
    }
    // A second loop, because actor i aims at actor i + 1, which does not exist yet while actor i
    // is built. The remainder makes actor 29 aim at actor 0.
    for (int i = 0; i < kActors; ++i) aimers[static_cast<std::size_t>(i)]->target = bodies[static_cast<std::size_t>((i + 1) % kActors)];

    shell = world.CreateAssetObject("Shell");
    shell->AddComponent<Shell>();
    drawn(shell);
    // The pool grows to its full size once, then keeps half of it out.
    std::vector<GameObject*> all;
    for (int i = 0; i < kProjectiles; ++i) {
      all.push_back(game::ObjectPoolManager::InstantiatePooled(shell, ShotAt(next++), kNoRotation));
    }
    for (GameObject* g : all) game::ObjectPoolManager::DestroyPooled(g);
    for (int i = 0; i < kProjectilesOut; ++i) {
      out.push_back(game::ObjectPoolManager::InstantiatePooled(shell, ShotAt(next++), kNoRotation));
    }
  }

  // The oldest shots go back and as many new ones go out.
  void Frame() {
    for (int i = 0; i < kPoolMoves; ++i) {
      // A reference into the ring: the new shot takes the slot of the one just given back, and
      // moving oldest_ on makes that slot the newest. The ring keeps its 100 entries, and giving
      // back before taking keeps the number out from passing 100.
      GameObject*& oldest = out[oldest_];
      game::ObjectPoolManager::DestroyPooled(oldest);
      oldest = game::ObjectPoolManager::InstantiatePooled(shell, ShotAt(next++), kNoRotation);
      oldest_ = (oldest_ + 1) % out.size();
    }
    world.Step(kFrame);
  }

  World world;
  engine::Mesh* mesh = nullptr;
  GameObject* shell = nullptr;
  std::vector<GameObject*> out;  // a ring, oldest_ first
  std::size_t oldest_ = 0;
  std::uint64_t next = 0;
};

void BM_BusyWorldFrame(benchmark::State& state) {
  BusyWorld busy;
  // Warm frames: every scratch list reaches its steady size, every first frame has run.
  for (int i = 0; i < 300; ++i) busy.Frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) busy.Frame();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BusyWorldFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same work written directly. Raw Bullet steps the 12 bodies and casts the 30 rays
// (the actors are collision objects moved by hand); each behaviour's hook is one virtual call on a
// plain object doing the same maths; the pool's moves are plain writes; visibility is the frustum
// test of 300 world boxes, the moving ones carried to the world from their poses every frame.
struct PlainPose {
  // The pose is the state that hooks share: an actor's mover and spinner write it, while its own
  // aimer and the one of the actor before it read it.
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class PlainHook {
 public:
  virtual ~PlainHook() = default;
  virtual void Run() = 0;
};

class PlainMover final : public PlainHook {
 public:
  explicit PlainMover(PlainPose& pose) : pose_(pose) {}
  void Run() override { pose_.position += pose_.rotation * Vector3(0.0f, 0.0f, kSpeed * kFrame); }

 private:
  PlainPose& pose_;
};

class PlainSpinner final : public PlainHook {
 public:
  explicit PlainSpinner(PlainPose& pose) : pose_(pose) {}
  void Run() override { pose_.rotation = pose_.rotation * engine::EulerToQuaternion({0.0f, kTurn * kFrame, 0.0f}); }

 private:
  PlainPose& pose_;
};

class PlainPinger final : public PlainHook {
 public:
  void Run() override { ++pings; }
  int pings = 0;
};

class PlainAimer final : public PlainHook {
 public:
  PlainAimer(PlainPose& pose, const PlainPose& target, Quaternion& gun) : pose_(pose), target_(target), gun_(gun) {}
  void Run() override {
    const Vector3 gunAt = pose_.position + pose_.rotation * Vector3(0.3f, 0.2f, 0.4f);
    gun_ = engine::LookRotation(target_.position - gunAt);
  }

 private:
  PlainPose& pose_;
  const PlainPose& target_;
  Quaternion& gun_;
};

struct FloorWorld {
  FloorWorld() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    const auto add = [this](btCollisionShape* shape, const Vector3& at, float mass) {
      btVector3 inertia(0.0f, 0.0f, 0.0f);
      if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
      btTransform pose;
      pose.setIdentity();
      pose.setOrigin(ToBt(at));
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
      // There is no motion state, so the pose is given to the body directly, and before
      // addRigidBody, which works out the bounding box from it.
      body->setWorldTransform(pose);
      // Keeps the balls awake at rest, so that the solver has the 12 bodies to work on in every
      // measured frame.
      if (mass > 0.0f) body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
      return bodies.back().get();
    };
    add(&floorShape, {0.0f, -0.5f, 20.0f}, 0.0f);
    for (int i = 0; i < kScenery; ++i) {
      add(&crateShape, SceneryAt(i), 0.0f);
      boxes.push_back({SceneryAt(i), Vector3(1.0f)});
    }
    for (int i = 0; i < kBodies; ++i) add(&ballShape, BodyStart(i), 1.0f);
    // Both vectors are sized before the hooks are made, because the hooks keep references into
    // them: growing either one later would leave those references dangling.
    poses.resize(kActors);
    guns.resize(kActors);
    for (int i = 0; i < kActors; ++i) {
      poses[static_cast<std::size_t>(i)] = {ActorStart(i), engine::EulerToQuaternion({0.0f, static_cast<float>(i) * 12.0f, 0.0f})};
      // With mass 0 the solver does not push an actor; it goes only where Frame puts it.
      actors.push_back(add(&ballShape, ActorStart(i), 0.0f));
    }
    for (int i = 0; i < kActors; ++i) {
      const auto at = static_cast<std::size_t>(i);
      // The mover goes in before the spinner for each actor, and Frame relies on that: hooks 2i
      // and 2i + 1 belong to actor i.
      updates.push_back(std::make_unique<PlainMover>(poses[at]));
      updates.push_back(std::make_unique<PlainSpinner>(poses[at]));
      pingers.push_back(std::make_unique<PlainPinger>());
      lates.push_back(std::make_unique<PlainAimer>(poses[at], poses[(at + 1) % kActors], guns[at]));
    }
    shots.resize(kProjectiles);
    for (std::size_t i = 0; i < kProjectiles; ++i) {
      order.push_back(i);
      shots[i].active = i < kProjectilesOut;
    }
    // The cameras stay where they are, so the planes are worked out once and no frame pays for
    // them.
    views = {engine::camera_math::CalculateFrustumPlanes(CameraAt(-10.0f)),
             engine::camera_math::CalculateFrustumPlanes(CameraAt(10.0f))};
    allHits.m_collisionObjects.reserve(64);
  }
  ~FloorWorld() {
    // As in BulletRayWorld, the bodies are destroyed before the world and so have to leave it
    // first.
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  static engine::CameraProjection CameraAt(float x) {
    // A world made for this one question and then thrown away: the engine's own camera answers, so
    // the floor tests against the same projection as BusyWorld's cameras at the same place. It is
    // called from the constructor, outside the timing.
    World scratch;
    GameObject* g = scratch.CreateGameObject("Camera");
    g->transform()->SetPosition({x, 8.0f, -20.0f});
    auto* camera = g->AddComponent<engine::Camera>();
    camera->farClipPlane = 120.0f;
    return camera->Projection();
  }

  void Frame() {
    // The shots out are a window of the ring, oldest first, and the idle ones follow it: the oldest
    // goes back and the first idle one goes out.
    for (int i = 0; i < kPoolMoves; ++i) {
      // With oldest at 0, slot 0 goes idle and slot 100 goes out; with oldest at 150, slot 150
      // goes idle and slot (150 + 100) % 200 = 50 goes out. So 100 stay out, and after ten frames
      // the window is back where it began.
      shots[order[oldest]].active = false;
      shots[order[(oldest + kProjectilesOut) % order.size()]] = {ShotAt(next++), true};
      oldest = (oldest + 1) % order.size();
    }
    time += kFrame;
    for (std::size_t i = 0; i < poses.size(); ++i) {
      updates[2 * i]->Run();
      updates[2 * i + 1]->Run();
      btTransform pose;
      pose.setOrigin(ToBt(poses[i].position));
      // Bullet takes x, y, z and then w, unlike the pose's own type, whose constructor takes w
      // first.
      pose.setRotation(btQuaternion(poses[i].rotation.x, poses[i].rotation.y, poses[i].rotation.z, poses[i].rotation.w));
      actors[i]->setWorldTransform(pose);
      // The ray test picks its candidates by the boxes in the broadphase, so the actor's box is
      // refreshed at once. Otherwise the rays cast before the next step could miss the actor,
      // still looking for it at last frame's place.
      world.updateSingleAabb(actors[i]);
      const Vector3 forward = poses[i].rotation * Vector3(0.0f, 0.0f, 1.0f);
      // The start lies 0.6 ahead, outside the actor's own sphere of radius 0.5, so the ray does
      // not begin inside its caster. The end is 0.6 + 40 ahead, which leaves the full reach from
      // the start.
      const btVector3 from = ToBt(poses[i].position + forward * 0.6f);
      const btVector3 to = ToBt(poses[i].position + forward * (0.6f + kRayReach));
      if (static_cast<int>(i) < kAllHitsActors) {
        Restart(allHits, from, to);
        world.rayTest(from, to, allHits);
        found += static_cast<std::size_t>(allHits.m_collisionObjects.size());
      } else {
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.rayTest(from, to, closest);
        found += closest.hasHit() ? 1 : 0;
      }
    }
    if (time >= nextPing) {
      // Adding the interval to the last due time, not to the present time, keeps lateness from
      // building up. At most one round runs a frame, which is enough because 0.1 seconds is longer
      // than a frame.
      nextPing += kPingEvery;
      for (const auto& p : pingers) p->Run();
    }
    // Zero substeps makes Bullet advance by exactly the time given, in a single step without
    // interpolation, so there is one physics step a frame.
    world.stepSimulation(kFrame, 0, kFrame);
    for (const auto& late : lates) late->Run();
    visible = 0;
    const auto test = [this](const engine::Aabb& box) {
      for (const engine::FrustumPlanes& planes : views) {
        if (engine::camera_math::AabbInFrustum(planes, box.min(), box.max())) {
          ++visible;
          // Leaves at the first view that sees the box, so a box in both views counts once and the
          // second test is saved.
          return;
        }
      }
    };
    for (const engine::Aabb& box : boxes) test(box);
    const engine::Aabb unit{Vector3(0.0f), Vector3(0.5f)};
    for (const PlainPose& pose : poses) {
      // The box follows the pose each frame: a cube turned by 45 degrees needs an upright box of
      // about 0.71 half width instead of 0.5. The rotation applies first and the translation
      // second; the other way round the cube would swing about the world's origin.
      test(unit.Transformed(glm::translate(engine::Matrix4x4(1.0f), pose.position) * glm::mat4_cast(pose.rotation)));
    }
    for (const Shot& shot : shots) {
      // Idle shots are skipped, so 100 of the 200 are tested. A shot is not turned, so its
      // position and half size make the box without a matrix.
      if (shot.active) test({shot.position, Vector3(0.5f)});
    }
    benchmark::DoNotOptimize(visible);
    benchmark::DoNotOptimize(found);
  }

  struct Shot {
    Vector3 position{0.0f};
    bool active = false;
  };
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  btBoxShape floorShape{btVector3(50.0f, 0.5f, 50.0f)};
  btBoxShape crateShape{btVector3(1.0f, 1.0f, 1.0f)};
  btSphereShape ballShape{0.5f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> actors;
  std::vector<PlainPose> poses;
  std::vector<Quaternion> guns;
  std::vector<std::unique_ptr<PlainHook>> updates;
  std::vector<std::unique_ptr<PlainHook>> pingers;
  std::vector<std::unique_ptr<PlainHook>> lates;
  std::vector<engine::Aabb> boxes;
  std::vector<Shot> shots;
  std::vector<std::size_t> order;
  std::size_t oldest = 0;
  std::array<engine::FrustumPlanes, 2> views{};
  btCollisionWorld::AllHitsRayResultCallback allHits{btVector3(0, 0, 0), btVector3(1, 0, 0)};
  std::uint64_t next = 0;
  float time = 0.0f;
  float nextPing = kPingEvery;
  std::size_t found = 0;
  int visible = 0;
};

void BM_FloorBusyWorldFrame(benchmark::State& state) {
  FloorWorld floor;
  // The same number of warm frames as in BM_BusyWorldFrame, so both worlds are measured from the
  // same simulated moment, six seconds in.
  for (int i = 0; i < 300; ++i) floor.Frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) floor.Frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FloorBusyWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
