/*
 * Measures the physics backend on two loads, bodies dropped on a floor and all-hits rays through a
 * block of colliders. Other benchmarks run the same loads by brute force or on Bullet alone. The
 * drop loads take their bodies from the shared drop scene, and the ray loads from MakeRayScene,
 * whose fixed seed gives them the same shapes and rays. Scenes are built outside the timed part,
 * and both kinds report through common helpers, so their counters can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/physics_backend.h"
#include "support/alloc_counter.h"
#include "support/drop_scene.h"

// The raw-Bullet baselines need Bullet's include folder, which only the engine library is given;
// a build that hands it to this program too gets the ratios.
#if __has_include(<btBulletDynamicsCommon.h>)
#include <btBulletDynamicsCommon.h>
// Guards the raw Bullet benchmarks below. Where the header is not found they are not registered,
// and the rest still builds.
#define PHYSICS_BENCH_RAW_BULLET 1
#endif

namespace {

using engine::BodyDesc;
using engine::ColliderDesc;
using engine::ColliderShape;
using engine::PhysicsBackend;
using engine::Pose;

constexpr float kStep = 0.02f;
// 600 steps of 0.02 s are 12 s of simulated time.
constexpr int kSteps = 600;
constexpr int kColliders = 500;
constexpr int kRays = 10000;
constexpr std::uint32_t kSeed = bench::kDropSeed;

using bench::BuildDrop;
using bench::DropBody;
using bench::DropScene;

void ReportSteps(benchmark::State& state, std::uint64_t allocations) {
  bench::ReportDrop(state, kSteps, allocations, "step");
}

void BM_DropBodiesOnFloor(benchmark::State& state) {
  std::uint64_t allocations = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PhysicsBackend physics;
    BuildDrop(physics);
    // Read after the scene is built, so creating the bodies is not counted as an allocation of the
    // steps.
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) {
      physics.Step(kStep);
      // Reading the events after each step makes that part of the measured work, and the sum feeds
      // events_per_step.
      events += physics.Events().size();
    }
    benchmark::DoNotOptimize(events);
    state.PauseTiming();
    allocations += bench::AllocationCount() - before;
    state.ResumeTiming();
  }
  ReportSteps(state, allocations);
  state.counters["events_per_step"] = static_cast<double>(events) / (static_cast<double>(state.iterations()) * kSteps);
}
BENCHMARK(BM_DropBodiesOnFloor)->Unit(benchmark::kMillisecond);

// 500 static and moving colliders of all three shapes in a 60 x 20 x 60 block, and 10,000 rays
// through it from its sides.
struct RayScene {
  std::vector<ColliderDesc> statics;
  // The collider's pose is relative to its body. MakeRayScene leaves it at identity, so the body's
  // pose alone places the shape.
  std::vector<std::pair<BodyDesc, ColliderDesc>> bodies;
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
};

// Starts its own generator from the fixed seed, so repeated calls return the same scene. Adding or
// reordering draws changes the input of all the ray benchmarks together.
RayScene MakeRayScene() {
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> across(-30.0f, 30.0f);
  std::uniform_real_distribution<float> up(0.0f, 20.0f);
  std::uniform_real_distribution<float> size(0.3f, 2.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  RayScene scene;
  for (int i = 0; i < kColliders; ++i) {
    ColliderDesc desc;
    desc.pose.position = glm::vec3(across(random), up(random), across(random));
    // The axis has y = 1 before it is normalized, so its length cannot be zero.
    desc.pose.rotation =
        glm::angleAxis(unit(random) * 3.14159f, glm::normalize(glm::vec3(unit(random), 1.0f, unit(random))));
    desc.layer = i % 4;
    // One in ten is a trigger, 50 in all. Multiples of 10 are also multiples of 5, so all of them
    // end up on bodies below.
    desc.trigger = i % 10 == 0;
    switch (i % 3) {
      case 0:
        desc.shape = ColliderShape::Sphere(size(random));
        break;
      case 1:
        desc.shape = ColliderShape::Box(glm::vec3(size(random), size(random), size(random)));
        break;
      default:
        // The axis changes with each capsule: i = 2, 5, 8 give 0, 1, 2. Radius and height are
        // drawn separately, so a capsule may be shorter than its diameter.
        desc.shape = ColliderShape::Capsule(size(random) * 0.5f, size(random) * 3.0f, (i / 3) % 3);
        break;
    }
    // One in five, 100 in all, becomes a kinematic body with a collider; the other 400 are static.
    // The pose must be copied to the body before the collider's own is reset.
    if (i % 5 == 0) {
      BodyDesc body;
      body.pose = desc.pose;
      body.kinematic = true;
      desc.pose = Pose{};
      scene.bodies.emplace_back(body, desc);
    } else {
      scene.statics.push_back(desc);
    }
  }
  for (int i = 0; i < kRays; ++i) {
    // Rays start at x = -40 and aim at x = 40, outside the block on both sides. The difference is
    // 80 in x, so it can be normalized.
    const glm::vec3 origin(-40.0f, up(random), across(random));
    const glm::vec3 target(40.0f, up(random), across(random));
    scene.rays.emplace_back(origin, glm::normalize(target - origin));
  }
  return scene;
}

void BuildRays(PhysicsBackend& physics, const RayScene& scene) {
  for (const ColliderDesc& desc : scene.statics) physics.CreateCollider(desc);
  for (const auto& [body, collider] : scene.bodies) {
    // The scene is const and its colliders carry no body yet, so a copy receives the handle of the
    // body just created.
    ColliderDesc attached = collider;
    attached.body = physics.CreateBody(body);
    physics.CreateCollider(attached);
  }
}

void ReportRays(benchmark::State& state, std::size_t hits) {
  state.SetItemsProcessed(state.iterations() * kRays);
  // Hits are summed over all iterations: 20,000 hits in two iterations of 10,000 rays are 1 per
  // ray. The figure also shows how closely the ray benchmarks agree on what they hit.
  state.counters["hits_per_ray"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
}

void BM_RaycastAllAmong500Colliders(benchmark::State& state) {
  PhysicsBackend physics;
  const RayScene scene = MakeRayScene();
  BuildRays(physics, scene);
  std::vector<engine::QueryHit> hits;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : scene.rays) {
      physics.RaycastAll(origin, direction, engine::kInfiniteDistance, engine::QueryFilter{}, hits);
      found += hits.size();
    }
    benchmark::DoNotOptimize(found);
  }
  ReportRays(state, found);
}
BENCHMARK(BM_RaycastAllAmong500Colliders)->Unit(benchmark::kMillisecond);

// Not a floor: the same exact shape tests over every collider with no broadphase, which shows what
// the broadphase saves. The floor of a query is raw Bullet's ray test on the same world (below, and
// the ray pairs of busy_world_bench).
void BM_RaycastAllBruteForceBaseline(benchmark::State& state) {
  const RayScene scene = MakeRayScene();
  std::vector<engine::detail::PlacedShape> shapes;
  for (const ColliderDesc& desc : scene.statics) shapes.push_back(engine::detail::PlaceShape(desc.shape, desc.pose));
  // Body colliders are placed by the body's pose, since their own is identity.
  for (const auto& [body, collider] : scene.bodies) {
    shapes.push_back(engine::detail::PlaceShape(collider.shape, body.pose));
  }
  std::vector<float> distances;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : scene.rays) {
      // Clearing keeps the capacity, so the vector stops allocating once it has held the longest
      // list of hits.
      distances.clear();
      for (const engine::detail::PlacedShape& shape : shapes) {
        if (auto hit = engine::detail::Cast(shape, origin, direction, 0.0f, engine::kInfiniteDistance)) {
          distances.push_back(hit->distance);
        }
      }
      // The count does not need the order; sorting puts the cost of returning hits by distance
      // into the baseline.
      std::sort(distances.begin(), distances.end());
      found += distances.size();
    }
    benchmark::DoNotOptimize(found);
  }
  ReportRays(state, found);
}
BENCHMARK(BM_RaycastAllBruteForceBaseline)->Unit(benchmark::kMillisecond);

#ifdef PHYSICS_BENCH_RAW_BULLET

btVector3 Bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
btTransform Bt(const Pose& pose) {
  // Bullet's constructor takes x, y, z, w, with w last.
  return btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                     Bt(pose.position));
}

// Owns a plain Bullet world and all that it points to. The order of the members matters: the world
// is built from the four declared above it, and the shapes and objects below it are destroyed
// first.
struct RawWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  ~RawWorld() {
    // The world holds raw pointers, so the objects are taken out before the vectors free them.
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
};

// Baseline: Bullet alone with the same bodies, no compound shapes, filters or events.
void BM_DropBodiesOnFloorRawBullet(benchmark::State& state) {
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RawWorld raw;
    raw.world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet takes half extents, so the floor is 100 x 1 x 100. Centred at y = -0.5, its top lies
    // at y = 0.
    raw.shapes.push_back(std::make_unique<btBoxShape>(btVector3(50.0f, 0.5f, 50.0f)));
    auto floor = std::make_unique<btCollisionObject>();
    floor->setCollisionShape(raw.shapes.back().get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    raw.world.addCollisionObject(floor.get());
    raw.objects.push_back(std::move(floor));
    for (const DropBody& drop : DropScene()) {
      if (drop.sphere)
        raw.shapes.push_back(std::make_unique<btSphereShape>(0.5f));
      else
        raw.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      // The inertia must be worked out from the shape and passed on; with zero inertia Bullet
      // would not let contacts turn the body.
      raw.shapes.back()->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, raw.shapes.back().get(), inertia);
      // There is no motion state, so the body takes its starting pose from here.
      info.m_startWorldTransform = Bt(drop.pose);
      auto body = std::make_unique<btRigidBody>(info);
      // The backend's default sleep threshold, so that both let the same bodies sleep.
      body->setSleepingThresholds(0.1f, 0.1f);
      raw.world.addRigidBody(body.get());
      raw.objects.push_back(std::move(body));
    }
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    // Zero substeps makes Bullet advance by exactly kStep in one step. With the default arguments
    // it would use fixed steps of 1/60 s, and the two drops would not simulate the same thing.
    for (int step = 0; step < kSteps; ++step) raw.world.stepSimulation(kStep, 0);
    benchmark::DoNotOptimize(raw.world.getDispatcher()->getNumManifolds());
    state.PauseTiming();
    allocations += bench::AllocationCount() - before;
    state.ResumeTiming();
  }
  ReportSteps(state, allocations);
}
BENCHMARK(BM_DropBodiesOnFloorRawBullet)->Unit(benchmark::kMillisecond);

// Baseline: Bullet's own all-hits ray test over the same colliders (margins and all).
void BM_RaycastAllRawBullet(benchmark::State& state) {
  RawWorld raw;
  const RayScene scene = MakeRayScene();
  const auto add = [&raw](const ColliderShape& shape, const Pose& pose) {
    // Bullet's capsule height leaves out the two caps: height 5 with radius 1 becomes 3. A height
    // of 0.9 with radius 1 would give -1.1 and is clamped to 0, which leaves a sphere.
    const float height = std::max(0.0f, shape.height - 2.0f * shape.radius);
    switch (shape.type) {
      case engine::ShapeType::Sphere:
        raw.shapes.push_back(std::make_unique<btSphereShape>(shape.radius));
        break;
      case engine::ShapeType::Box:
        // The size holds full edge lengths, so 2 x 1 x 0.6 becomes half extents of 1, 0.5 and 0.3.
        raw.shapes.push_back(std::make_unique<btBoxShape>(Bt(shape.size * 0.5f)));
        break;
      case engine::ShapeType::Capsule:
        if (shape.direction == 0)
          raw.shapes.push_back(std::make_unique<btCapsuleShapeX>(shape.radius, height));
        else if (shape.direction == 2)
          raw.shapes.push_back(std::make_unique<btCapsuleShapeZ>(shape.radius, height));
        else
          raw.shapes.push_back(std::make_unique<btCapsuleShape>(shape.radius, height));
        break;
    }
    auto object = std::make_unique<btCollisionObject>();
    // The shape just added is the last one in the list. Its address stays valid as the vector
    // grows, because the vector holds pointers.
    object->setCollisionShape(raw.shapes.back().get());
    object->setWorldTransform(Bt(pose));
    raw.world.addCollisionObject(object.get());
    raw.objects.push_back(std::move(object));
  };
  for (const ColliderDesc& desc : scene.statics) add(desc.shape, desc.pose);
  for (const auto& [body, collider] : scene.bodies) add(collider.shape, body.pose);
  // No step is simulated here, so the bounds are brought up to date by hand before the rays use
  // them.
  raw.world.updateAabbs();
  std::size_t found = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : scene.rays) {
      const btVector3 from = Bt(origin);
      // Bullet needs an end point in place of a direction. The longest way from origin to target
      // is about 102, from 80, 20 and 60 along the axes, so 120 passes through the whole block.
      const btVector3 to = Bt(origin + direction * 120.0f);
      // The callback collects hits as it goes, so each ray needs a new one.
      btCollisionWorld::AllHitsRayResultCallback result(from, to);
      raw.world.rayTest(from, to, result);
      found += static_cast<std::size_t>(result.m_collisionObjects.size());
    }
    benchmark::DoNotOptimize(found);
  }
  ReportRays(state, found);
}
BENCHMARK(BM_RaycastAllRawBullet)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
