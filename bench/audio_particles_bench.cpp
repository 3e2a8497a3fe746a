#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "support/alloc_counter.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSources = 500;
constexpr int kParticleSystems = 200;
// Five seconds of frames: every particle system has run several cycles and its particle list
// has grown to the size it keeps.
constexpr int kWarmUpFrames = 300;
constexpr std::uint32_t kSeed = 20240611;

// With `withStandIns` false the world holds the same number of objects and nothing else: the
// frame loop's own cost, for the ratio.
void Populate(World& world, bool withStandIns) {
  AudioClip* music = AudioClip::Create(world, "Music", 30.0f);
  AudioClip* shot = AudioClip::Create(world, "Shot", 0.4f);
  for (int i = 0; i < kSources; ++i) {
    engine::GameObject* g = world.CreateGameObject("Speaker");
    if (!withStandIns) continue;
    auto* source = g->AddComponent<AudioSource>();
    // Half the sources loop a long track, half keep replaying a short clip that ends and wraps.
    source->clip = i % 2 == 0 ? music : shot;
    source->loop = true;
    source->pitch = 0.75f + 0.25f * static_cast<float>(i % 3);
    source->Play();
  }
  for (int i = 0; i < kParticleSystems; ++i) {
    world.BeginBuild();
    engine::GameObject* g = world.CreateGameObject("Effect");
    if (withStandIns) {
      auto* ps = g->AddComponent<ParticleSystem>();
      ps->duration = 1.0f + 0.1f * static_cast<float>(i % 5);
      ps->rateOverTime = MinMaxCurve::Constant(30.0f);
      ps->startLifetime = MinMaxCurve::TwoConstants(0.5f, 1.5f);
      ps->startSize = MinMaxCurve::TwoConstants(0.1f, 0.3f);
      ps->bursts = {engine::Burst{0.0f, 5, 15}};
    }
    world.EndBuild();
  }
  for (int i = 0; i < kWarmUpFrames; ++i) world.Step(kFrame);
}

void RunFrames(benchmark::State& state, bool withStandIns) {
  engine::Random::InitState(kSeed);
  World world;
  Populate(world, withStandIns);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Step(kFrame);
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
  state.counters["steady_frame_allocations"] = static_cast<double>(allocations);
  benchmark::DoNotOptimize(world.clock().frameCount);
}

// One frame of 500 playing sources and 200 emitting particle systems.
void BM_AudioAndParticlesFrame(benchmark::State& state) { RunFrames(state, true); }

// The same objects with no audio or particles: the frame loop alone, so the difference between the
// two is what the stand-ins cost. It is no floor of that cost (a plain loop over the sources and
// particles would be).
void BM_BareObjectsFrame(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_AudioAndParticlesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
