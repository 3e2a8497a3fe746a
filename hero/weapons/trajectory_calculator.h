#pragma once

#include <span>

#include "engine/core/math_types.h"

namespace game {

// The ballistic arc under the physics gravity.
class TrajectoryCalculator {
 public:
  // The velocity that reaches `target` from `launchLocation` in `flightTime`; the plain
  // displacement (logged) for a flight time of 0 or less.
  [[nodiscard]] static engine::Vector3 GetLaunchVelocity(engine::Vector3 launchLocation, engine::Vector3 target,
                                                         float flightTime);
  // Fills `points` with the arc relative to the launch point, evenly in time from 0 to
  // `flightTime`; leaves them (logged) when there are fewer than two.
  static void GetPointsOnTrajectory(engine::Vector3 launchVelocity, float flightTime, std::span<engine::Vector3> points);
};

}  // namespace game
