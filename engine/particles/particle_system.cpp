/*
 * Runs the life of particle systems: play state, cycle time, emission and ageing, without moving
 * or drawing anything. Public calls go through ForHierarchy, which applies them to this system
 * and, if asked, to those below it in the transform tree. Each frame Advance ages and removes old
 * particles, then RunCycles cuts the frame at cycle ends and EmitOver turns each piece into bursts
 * and rate particles. The draws share one generator, which must be seeded before its first use, so
 * their order decides what a fixed seed produces.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_simulation.h"

namespace engine {
namespace {

// Ages this close to a lifetime count as expired (summed frame times round).
constexpr double kAgeEpsilon = 1e-6;
// The common engine's shortest cycle.
constexpr double kMinDuration = 0.05;
// A frame longer than this many cycles skips the rest (a stalled host, not a game frame).
constexpr int kMaxCyclesPerFrame = 1000;

// Walks depth first, each child's own systems before those of its descendants. It iterates the
// live child and component lists, so f must not add or remove either.
template <typename F>
void VisitBelow(const Transform& t, F& f) {
  for (Transform* child : t.children()) {
    for (const auto& c : child->gameObject()->components()) {
      if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !ps->IsDestroyed()) f(*ps);
    }
    VisitBelow(*child, f);
  }
}

}  // namespace

ParticleSystem::~ParticleSystem() {
  // OnDisable nulls simulation_, so a system that was disabled first is not removed a second time.
  if (simulation_) simulation_->Remove(*this);
}

template <typename F>
void ParticleSystem::ForHierarchy(bool withChildren, F&& f) {
  f(*this);
  if (withChildren) VisitBelow(*transform(), f);
}

void ParticleSystem::Play() { Play(true); }

void ParticleSystem::Play(bool withChildren) {
  ForHierarchy(withChildren, [](ParticleSystem& ps) {
    // The check is made per system, so an inactive child is skipped while its siblings still
    // start.
    if (ps.CanPlay()) ps.PlaySelf();
  });
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  // Only a start from Stopped rewinds and reseeds; a resume from Paused keeps the cycle time, the
  // rate remainder and the generator where they were.
  if (state_ == State::Stopped) {
    time_ = 0.0;
    rateCarry_ = 0.0;
    finished_ = false;
    Reseed();
  }
  state_ = State::Playing;
}

void ParticleSystem::Stop() { Stop(true); }

void ParticleSystem::Stop(bool withChildren) { Stop(withChildren, ParticleSystemStopBehavior::StopEmitting); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  ForHierarchy(withChildren, [stopBehavior](ParticleSystem& ps) { ps.StopSelf(stopBehavior); });
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
  state_ = State::Stopped;
  finished_ = false;
  time_ = 0.0;
  rateCarry_ = 0.0;
  if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() { Pause(true); }

void ParticleSystem::Pause(bool withChildren) {
  ForHierarchy(withChildren, [](ParticleSystem& ps) {
    if (ps.CanPlay()) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear() { Clear(true); }

void ParticleSystem::Clear(bool withChildren) {
  ForHierarchy(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  if (!CanPlay()) return;
  // The generator starts at 0, where xorshift would stay, so an Emit before the first play has to
  // seed it.
  if (!seeded_) Reseed();
  EmitParticles(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  auto check = [&alive](const ParticleSystem& ps) { alive = alive || ps.isPlaying() || !ps.particles_.empty(); };
  check(*this);
  // The walk below is skipped when this system already settles the answer.
  if (withChildren && !alive) VisitBelow(*transform(), check);
  return alive;
}

void ParticleSystem::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Error("ParticleSystem.SetTime(): {} is no time; \"{}\" stays at {}", seconds, GetName(), time_);
    return;
  }
  // Only the clock moves: bursts between the old and new time do not fire. The upper limit is the
  // same cycle length that RunCycles uses.
  time_ = std::clamp(static_cast<double>(seconds), 0.0, std::max(static_cast<double>(duration), kMinDuration));
}

void ParticleSystem::OnEnable() {
  simulation_ = &gameObject()->world().GetOrAddSystem<ParticleSimulation>();
  simulation_->Add(*this);
  // Starts this system alone, since each child system gets its own OnEnable. This happens at every
  // enable, not just the first.
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
  if (simulation_) simulation_->Remove(*this);
  simulation_ = nullptr;
}

void ParticleSystem::Reseed() {
  const std::uint32_t seed = useAutoRandomSeed
                                 ? static_cast<std::uint32_t>(Random::Range(1, std::numeric_limits<int>::max()))
                                 : static_cast<std::uint32_t>(randomSeed);
  // xorshift never leaves 0; any other start is fine.
  generator_ = seed != 0 ? seed : 0x9E3779B9u;
  seeded_ = true;
}

float ParticleSystem::NextUnit() {
  // xorshift32: cheap, and the system's draws leave the engine's generator alone.
  generator_ ^= generator_ << 13;
  generator_ ^= generator_ >> 17;
  generator_ ^= generator_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and at most
  // 16777215/16777216, below 1.
  return static_cast<float>(generator_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Draw(const MinMaxCurve& curve) {
  // A constant consumes no random number, so switching a curve's mode shifts the later draws of a
  // seeded system.
  return curve.mode == ParticleSystemCurveMode::Constant ? curve.constantMax : curve.Evaluate(NextUnit());
}

void ParticleSystem::EmitParticles(int count) {
  // A maxParticles lowered below the live count gives no room rather than a negative one, and the
  // live particles stay. With a maximum of 1000 and 995 alive, a request for 10 emits 5.
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform* at = transform();
  const Vector3 position = at->position();
  const Quaternion rotation = at->rotation();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.birthPosition = position;
    p.birthRotation = rotation;
    // Lifetime, size, speed: reordering these draws changes what a fixed seed gives.
    p.lifetime = Draw(startLifetime);
    p.size = Draw(startSize);
    p.speed = Draw(startSpeed);
    particles_.push_back(p);
  }
}

void ParticleSystem::Advance(double gameDelta, double realDelta) {
  if (state_ == State::Paused) return;
  // A negative or non-finite speed counts as 0, which freezes the system.
  const double speed = std::isfinite(simulationSpeed) ? std::max(0.0f, simulationSpeed) : 0.0;
  const double delta = (useUnscaledTime ? realDelta : gameDelta) * speed;
  if (!(delta > 0.0)) return;

  // Ageing comes before emission, so particles born in this frame start at age 0 and first age in
  // the next one.
  for (Particle& p : particles_) p.age += static_cast<float>(delta);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - kAgeEpsilon; });

  if (state_ != State::Playing) return;
  RunCycles(delta);
  // A system that does not loop stays Playing after its last cycle until its particles have
  // expired, which keeps isPlaying and IsAlive true meanwhile.
  if (finished_ && particles_.empty()) {
    state_ = State::Stopped;
    finished_ = false;
    time_ = 0.0;
  }
}

// Splits the frame at cycle ends. With a looping 5 s cycle at 4.9 and a delta of 0.3, it emits
// over 4.9 to 5, then over 0 to 0.2, and leaves time_ at 0.2.
void ParticleSystem::RunCycles(double delta) {
  const double cycle = std::max(static_cast<double>(duration), kMinDuration);
  for (int n = 0; delta > 0.0 && !finished_ && n < kMaxCyclesPerFrame; ++n) {
    const double room = cycle - time_;
    if (delta < room) {
      EmitOver(time_, time_ + delta, false);
      time_ += delta;
      return;
    }
    EmitOver(time_, cycle, !looping);
    delta -= room;
    if (looping) {
      time_ = 0.0;
    } else {
      time_ = cycle;
      finished_ = true;
    }
  }
}

void ParticleSystem::EmitOver(double from, double to, bool includeEnd) {
  if (!emissionEnabled) return;
  for (const Burst& b : bursts) {
    const double at = b.time;
    // The span is half open, so a burst on the border of two frames fires once. Only the final
    // span of a system that does not loop includes its end, so a burst at exactly the duration
    // fires there.
    if ((at >= from && at < to) || (includeEnd && at == to)) {
      const int low = std::min(b.minCount, b.maxCount);
      const int high = std::max(b.minCount, b.maxCount);
      // Counts 10 to 12 with a draw of 0.5 give 10 + floor(1.5) = 11. The min below guards against
      // float rounding up to high + 1 on wide ranges.
      const int count = low + static_cast<int>(std::floor(NextUnit() * static_cast<float>(high - low + 1)));
      EmitParticles(std::min(count, high));
    }
  }
  // The fraction carries over to later steps: 10 per second over steps of 0.04 s adds 0.4 each, so
  // the third step reaches 1.2, emits one and keeps 0.2.
  rateCarry_ += std::max(0.0f, Draw(rateOverTime)) * (to - from);
  const double whole = std::floor(rateCarry_);
  rateCarry_ -= whole;
  // Limited before the cast because converting a double beyond int's range is undefined. Particles
  // refused for lack of room are dropped, not carried over.
  EmitParticles(static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max()))));
}

void ParticleSystem::RegisterReflection() {
  using PS = ParticleSystem;
  // Overloaded methods need the casts to pick one signature, as a plain member pointer would be
  // ambiguous.
  ClassDB::Class<PS, Behaviour>("ParticleSystem")
      .Field("duration", &PS::duration)
      .Field("looping", &PS::looping)
      .Field("playOnAwake", &PS::playOnAwake)
      .Field("startLifetime", &PS::startLifetime)
      .Field("startSize", &PS::startSize)
      .Field("startSpeed", &PS::startSpeed)
      .Field("emissionEnabled", &PS::emissionEnabled)
      .Field("rateOverTime", &PS::rateOverTime)
      .Field("bursts", &PS::bursts)
      .Field("maxParticles", &PS::maxParticles)
      .Field("simulationSpace", &PS::simulationSpace)
      .Field("scalingMode", &PS::scalingMode)
      .Field("useUnscaledTime", &PS::useUnscaledTime)
      .Field("simulationSpeed", &PS::simulationSpeed)
      .Field("useAutoRandomSeed", &PS::useAutoRandomSeed)
      .Field("randomSeed", &PS::randomSeed)
      .Method("Play", static_cast<void (PS::*)()>(&PS::Play))
      .Method("Play", static_cast<void (PS::*)(bool)>(&PS::Play))
      .Method("Stop", static_cast<void (PS::*)()>(&PS::Stop))
      .Method("Stop", static_cast<void (PS::*)(bool)>(&PS::Stop))
      .Method("Stop", static_cast<void (PS::*)(bool, ParticleSystemStopBehavior)>(&PS::Stop))
      .Method("Pause", static_cast<void (PS::*)()>(&PS::Pause))
      .Method("Pause", static_cast<void (PS::*)(bool)>(&PS::Pause))
      .Method("Clear", static_cast<void (PS::*)()>(&PS::Clear))
      .Method("Clear", static_cast<void (PS::*)(bool)>(&PS::Clear))
      .Method("Emit", &PS::Emit);
}

}  // namespace engine
