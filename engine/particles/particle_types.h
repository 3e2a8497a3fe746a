#pragma once

#include <cstdint>

namespace engine {

enum class ParticleSystemCurveMode : std::int32_t { Constant = 0, TwoConstants = 3 };
enum class ParticleSystemStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace : std::int32_t { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemScalingMode : std::int32_t { Hierarchy = 0, Local = 1, Shape = 2 };

// A value drawn per particle (or per emission step): one constant, or a uniform pick between two.
// In Constant mode the value is constantMax.
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0.0f;
  float constantMax = 0.0f;

  [[nodiscard]] static MinMaxCurve Constant(float value) { return {ParticleSystemCurveMode::Constant, value, value}; }
  [[nodiscard]] static MinMaxCurve TwoConstants(float min, float max) {
    return {ParticleSystemCurveMode::TwoConstants, min, max};
  }
  [[nodiscard]] float constant() const { return constantMax; }
  // The smallest and largest value a draw can give.
  [[nodiscard]] float min() const;
  [[nodiscard]] float max() const;
  // The value for a draw u in [0, 1] (ignored in Constant mode).
  [[nodiscard]] float Evaluate(float u) const;
};

// A number of particles emitted at once when the system's cycle passes `time` seconds; the count
// is drawn from minCount to maxCount, both included.
struct Burst {
  float time = 0.0f;
  int minCount = 30;
  int maxCount = 30;
};

// Registers the particle enums and the MinMaxCurve and Burst records with the class table.
void RegisterParticleRecords();

}  // namespace engine
