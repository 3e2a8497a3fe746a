/*
 * Computes the values and limits of MinMaxCurve and describes the particle enums and records to
 * the class table by name. Evaluate takes its random number from the caller, so the curve holds no
 * random state and the same u gives the same value.
 */
#include "engine/particles/particle_types.h"

#include <algorithm>

#include "engine/core/class_db.h"

namespace engine {

// Constant mode ignores constantMin, which may hold a leftover value. With two constants their
// order is free: 6 and 2 still give a minimum of 2.
float MinMaxCurve::min() const {
  return mode == ParticleSystemCurveMode::Constant ? constantMax : std::min(constantMin, constantMax);
}

float MinMaxCurve::max() const {
  return mode == ParticleSystemCurveMode::Constant ? constantMax : std::max(constantMin, constantMax);
}

// Interpolates linearly from constantMin, so 2 and 6 with u = 0.25 give 3, and the reversed pair 6
// and 2 gives 5. Clamping u keeps the result between the two constants.
float MinMaxCurve::Evaluate(float u) const {
  if (mode == ParticleSystemCurveMode::Constant) return constantMax;
  return constantMin + (constantMax - constantMin) * std::clamp(u, 0.0f, 1.0f);
}

void RegisterParticleRecords() {
  // The strings are written out separately from the enumerators, so a renamed or added enumerator
  // has to be changed here as well.
  ClassDB::Enum<ParticleSystemCurveMode>(
      "ParticleSystemCurveMode",
      {{"Constant", ParticleSystemCurveMode::Constant}, {"TwoConstants", ParticleSystemCurveMode::TwoConstants}});
  ClassDB::Enum<ParticleSystemStopBehavior>("ParticleSystemStopBehavior",
                                            {{"StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear},
                                             {"StopEmitting", ParticleSystemStopBehavior::StopEmitting}});
  ClassDB::Enum<ParticleSystemSimulationSpace>("ParticleSystemSimulationSpace",
                                               {{"Local", ParticleSystemSimulationSpace::Local},
                                                {"World", ParticleSystemSimulationSpace::World},
                                                {"Custom", ParticleSystemSimulationSpace::Custom}});
  ClassDB::Enum<ParticleSystemScalingMode>("ParticleSystemScalingMode",
                                           {{"Hierarchy", ParticleSystemScalingMode::Hierarchy},
                                            {"Local", ParticleSystemScalingMode::Local},
                                            {"Shape", ParticleSystemScalingMode::Shape}});
  ClassDB::Record<MinMaxCurve>("MinMaxCurve")
      .Field("mode", &MinMaxCurve::mode)
      .Field("constantMin", &MinMaxCurve::constantMin)
      .Field("constantMax", &MinMaxCurve::constantMax);
  ClassDB::Record<Burst>("Burst")
      .Field("time", &Burst::time)
      .Field("minCount", &Burst::minCount)
      .Field("maxCount", &Burst::maxCount);
}

}  // namespace engine
