#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_types.h"

namespace bench {

// The physics benchmarks' scene: 200 spheres and boxes (unit size) in two jittered layers above a
// floor whose top is at y = 0, the same in every program.
inline constexpr int kDropBodies = 200;
inline constexpr std::uint32_t kDropSeed = 20240611;

struct DropBody {
  engine::Pose pose;
  bool sphere = true;
};

inline std::vector<DropBody> DropScene() {
  std::mt19937 random(kDropSeed);
  std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
  std::uniform_real_distribution<float> angle(0.0f, 6.28318f);
  std::vector<DropBody> bodies;
  for (int i = 0; i < kDropBodies; ++i) {
    const int layer = i / 100;
    const int cell = i % 100;
    DropBody body;
    body.pose.position =
        glm::vec3(static_cast<float>(cell % 10) * 1.5f + jitter(random), 1.0f + 1.5f * static_cast<float>(layer),
                  static_cast<float>(cell / 10) * 1.5f + jitter(random));
    body.pose.rotation = glm::angleAxis(angle(random), glm::normalize(glm::vec3(jitter(random), 1.0f, jitter(random))));
    body.sphere = i % 2 == 0;
    bodies.push_back(body);
  }
  return bodies;
}

inline engine::ColliderShape DropShape(const DropBody& body) {
  return body.sphere ? engine::ColliderShape::Sphere(0.5f) : engine::ColliderShape::Box(glm::vec3(1.0f));
}

// The scene on the bare backend: a 100 x 1 x 100 floor and one dynamic body a drop.
inline void BuildDrop(engine::PhysicsBackend& physics) {
  engine::ColliderDesc floor;
  floor.shape = engine::ColliderShape::Box(glm::vec3(100.0f, 1.0f, 100.0f));
  floor.pose.position = glm::vec3(0.0f, -0.5f, 0.0f);
  physics.CreateCollider(floor);
  for (const DropBody& drop : DropScene()) {
    engine::BodyDesc desc;
    desc.pose = drop.pose;
    engine::ColliderDesc collider;
    collider.body = physics.CreateBody(desc);
    collider.shape = DropShape(drop);
    physics.CreateCollider(collider);
  }
}

// The figures of a drop run of `steps` steps (or frames) an iteration: time and allocations per one.
inline void ReportDrop(benchmark::State& state, int steps, std::uint64_t allocations, const std::string& unit) {
  const double total = static_cast<double>(state.iterations()) * steps;
  state.SetItemsProcessed(state.iterations() * steps);
  state.counters["time_per_" + unit] =
      benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_" + unit] = static_cast<double>(allocations) / total;
}

}  // namespace bench
