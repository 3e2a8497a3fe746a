#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/particles/particle_types.h"

namespace engine {

class ParticleSimulation;

// A particle system as state only: no positions and no drawing, but live particles that are born,
// age and expire, so effects can be counted and waited for headless. The particle simulation
// advances enabled systems on active objects at step 6 by the frame's game time (real time with
// useUnscaledTime), times simulationSpeed.
//
// A playing system runs cycles of `duration` seconds: bursts fire when the cycle passes their
// time and the rate emits rateOverTime particles per second, both only while emission is
// enabled. A looping system starts a new cycle at each end; one that does not loop stops
// emitting at its end and stops once its last particle has expired. Every particle draws its
// lifetime, size and speed when it is born, from the system's own generator (seeded from the
// engine's random generator at each play, or from randomSeed), and expires when its age reaches
// its lifetime. Stopped systems still age their particles; paused ones hold them.
//
// Requests on a disabled system or one whose object is inactive do nothing (with children: each
// system decides for itself). Disabling a system stops and clears it.
class ParticleSystem final : public Behaviour {
 public:
  struct Particle {
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
    float speed = 0.0f;
    // Where the system stood, in world space, when it emitted the particle.
    Vector3 birthPosition{0.0f};
    Quaternion birthRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  // Scene data.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime = MinMaxCurve::Constant(5.0f);
  MinMaxCurve startSize = MinMaxCurve::Constant(1.0f);
  MinMaxCurve startSpeed = MinMaxCurve::Constant(5.0f);
  bool emissionEnabled = true;
  MinMaxCurve rateOverTime = MinMaxCurve::Constant(10.0f);
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
  bool useUnscaledTime = false;
  float simulationSpeed = 1.0f;
  bool useAutoRandomSeed = true;
  int randomSeed = 0;

  ~ParticleSystem() override;

  // Starts (from cycle time 0) a stopped system, resumes a paused one; a playing one goes on.
  void Play();
  void Play(bool withChildren);
  // Stops emitting; StopEmitting lets the live particles run out, StopEmittingAndClear removes them.
  void Stop();
  void Stop(bool withChildren);
  void Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior);
  void Pause();
  void Pause(bool withChildren);
  void Clear();
  void Clear(bool withChildren);
  // Emits this many particles at once, whatever the state (up to maxParticles).
  void Emit(int count);

  [[nodiscard]] bool isPlaying() const { return state_ == State::Playing; }
  [[nodiscard]] bool isStopped() const { return state_ == State::Stopped; }
  [[nodiscard]] bool isPaused() const { return state_ == State::Paused; }
  [[nodiscard]] bool isEmitting() const { return state_ == State::Playing && !finished_ && emissionEnabled; }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
  // Playing, or particles left (in this system or, with children, any below it).
  [[nodiscard]] bool IsAlive() const { return IsAlive(true); }
  [[nodiscard]] bool IsAlive(bool withChildren) const;
  // Seconds into the current cycle. Setting it clamps to 0..duration.
  [[nodiscard]] float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // Called by the particle simulation once per frame.
  void Advance(double gameDelta, double realDelta);

  static void RegisterReflection();

 private:
  enum class State : std::uint8_t { Stopped, Playing, Paused };

  template <typename F>
  void ForHierarchy(bool withChildren, F&& f);
  [[nodiscard]] bool CanPlay() const { return isActiveAndEnabled(); }
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior stopBehavior);
  void Reseed();
  [[nodiscard]] float NextUnit();
  [[nodiscard]] float Draw(const MinMaxCurve& curve);
  void EmitParticles(int count);
  void RunCycles(double delta);
  void EmitOver(double from, double to, bool includeEnd);

  State state_ = State::Stopped;
  bool finished_ = false;  // a cycle that does not loop has ended
  double time_ = 0.0;
  double rateCarry_ = 0.0;
  std::uint32_t generator_ = 0;
  bool seeded_ = false;
  std::vector<Particle> particles_;
  ParticleSimulation* simulation_ = nullptr;  // set while registered; the simulation outlives its systems
};

}  // namespace engine
