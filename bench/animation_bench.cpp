#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_system.h"
#include "engine/core/world.h"
#include "support/alloc_counter.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::World;
using engine::WrapMode;

constexpr int kObjects = 500;
constexpr float kFrame = 1.0f / 60.0f;

// Receives the clips' footstep events and carries an animated field.
class Walker : public engine::Behaviour {
 public:
  float lean = 0.0f;
  int steps = 0;
  void Footstep(int foot) { steps += foot; }
};

void RegisterWalker() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Walker, engine::Behaviour>("BenchWalker")
      .Field("lean", &Walker::lean)
      .Method("Footstep", &Walker::Footstep);
}

AnimationClip* MakeGait(World& world, const char* name, float length, float stride) {
  auto clip = std::make_unique<AnimationClip>(name);
  clip->wrapMode = WrapMode::Loop;
  clip->SetCurve("", "Transform", "localPosition.x",
                 AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {length * 0.5f, stride, 0.0f, 0.0f}, {length, 0.0f, 0.0f, 0.0f}}));
  clip->SetCurve("", "Transform", "localPosition.y", AnimationCurve::EaseInOut(0.0f, 0.0f, length, 0.1f));
  clip->SetCurve("", "Transform", "localScale.y", AnimationCurve::Linear(0.0f, 1.0f, length, 1.05f));
  clip->SetCurve("", "BenchWalker", "lean", AnimationCurve::Linear(0.0f, -0.2f, length, 0.2f));
  clip->AddEvent({.time = length * 0.5f, .functionName = "Footstep", .parameter = engine::AnimationEventParameter::Int,
                  .intParameter = 1});
  return world.AdoptAsset(std::move(clip));
}

// 500 objects, each with a walk state fading out and a run state fading in (the fade lasts far
// longer than any run), so that every frame blends two playing states and fires footsteps.
struct Crowd {
  Crowd() {
    RegisterWalker();
    AnimationClip* walk = MakeGait(world, "Walk", 1.0f, 0.5f);
    AnimationClip* run = MakeGait(world, "Run", 0.6f, 0.9f);
    for (int i = 0; i < kObjects; ++i) {
      engine::GameObject* g = world.CreateGameObject("Walker");
      g->AddComponent<Walker>();
      auto* a = g->AddComponent<Animation>();
      a->AddClip(walk, "Walk");
      a->AddClip(run, "Run");
      a->Play("Walk");
      a->GetState("Walk")->SetTime(0.001f * static_cast<float>(i));
      a->CrossFade("Run", 1.0e6f);
    }
    // Bindings and scratch buffers are made in the first frames; the footsteps of walk (1 s) and
    // run (0.6 s) line up again every 3 s, so four seconds see the busiest frame there is.
    for (int i = 0; i < 240; ++i) world.Step(kFrame);
  }
  World world;
};

// Allocations per frame over a fixed run of steady frames, counted apart from the timed loop so that
// the benchmark's own bookkeeping does not show.
template <typename Frame>
double AllocationsPerSteadyFrame(Frame&& frame) {
  constexpr int kFrames = 600;
  const auto before = bench::AllocationCount();
  for (int i = 0; i < kFrames; ++i) frame();
  return static_cast<double>(bench::AllocationCount() - before) / kFrames;
}

void ReportPerObject(benchmark::State& state, double allocationsPerFrame) {
  state.counters["time_per_object"] =
      benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = allocationsPerFrame;
}

// The animation step alone: advance, blend, write, events, for every animation.
void BM_AnimationUpdate500(benchmark::State& state) {
  Crowd crowd;
  auto& system = crowd.world.GetOrAddSystem<engine::AnimationSystem>();
  const double allocations = AllocationsPerSteadyFrame([&] { system.Animate(); });
  for (auto _ : state) {
    system.Animate();
    benchmark::ClobberMemory();
  }
  ReportPerObject(state, allocations);
}
BENCHMARK(BM_AnimationUpdate500);

// Whole frames of the same world, for the share the animation step takes.
void BM_FrameWith500Animations(benchmark::State& state) {
  Crowd crowd;
  const double allocations = AllocationsPerSteadyFrame([&] { crowd.world.Step(kFrame); });
  for (auto _ : state) crowd.world.Step(kFrame);
  ReportPerObject(state, allocations);
}
BENCHMARK(BM_FrameWith500Animations);

// Baseline: the same curve evaluations, blend and transform writes by hand, without states,
// bindings or events.
void BM_HandWrittenBlendBaseline(benchmark::State& state) {
  World world;
  const AnimationCurve walkX({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  const AnimationCurve runX({{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 0.9f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f, 0.0f}});
  const AnimationCurve y = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.1f);
  const AnimationCurve scale = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.05f);
  std::vector<engine::Transform*> transforms;
  for (int i = 0; i < kObjects; ++i) transforms.push_back(world.CreateGameObject("T")->transform());
  float t = 0.0f;
  for (auto _ : state) {
    t += kFrame;
    for (engine::Transform* tr : transforms) {
      const float w = 0.5f;
      engine::Vector3 p = tr->localPosition();
      p.x = walkX.Evaluate(t) * (1.0f - w) + runX.Evaluate(t) * w;
      p.y = y.Evaluate(t) * (1.0f - w) + y.Evaluate(t) * w;
      tr->SetLocalPosition(p);
      engine::Vector3 s = tr->localScale();
      s.y = scale.Evaluate(t) * (1.0f - w) + scale.Evaluate(t) * w;
      tr->SetLocalScale(s);
    }
    benchmark::ClobberMemory();
  }
  ReportPerObject(state, 0.0);
}
BENCHMARK(BM_HandWrittenBlendBaseline);

}  // namespace

BENCHMARK_MAIN();
