/*
 * Solves constant-gravity motion both ways: from two points and a time to a launch velocity, and
 * from that velocity to sampled points.
 */
#include "hero/weapons/trajectory_calculator.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace game {

engine::Vector3 TrajectoryCalculator::GetLaunchVelocity(engine::Vector3 launchLocation, engine::Vector3 target,
                                                        float flightTime) {
  if (flightTime <= 0.0f) {
    engine::Log::Error("TrajectoryCalculator::GetLaunchVelocity() flightTime is <= 0");
    return target - launchLocation;
  }
  // Solves d = v*t + g*t*t/2 for v. With gravity -10, a level target 10 away and 2 seconds, v is 5
  // forward and 10 up.
  return (target - launchLocation) / flightTime - engine::Physics::gravity() * (flightTime * 0.5f);
}

void TrajectoryCalculator::GetPointsOnTrajectory(engine::Vector3 launchVelocity, float flightTime,
                                                 std::span<engine::Vector3> points) {
  if (points.size() < 2) {
    engine::Log::Error("TrajectoryCalculator::GetPointsOnTrajectory() points.Length must be at least 2");
    return;
  }
  const engine::Vector3 g = engine::Physics::gravity();
  // Both ends are sampled, so 5 points over 2 seconds lie 0.5 apart; the size check above prevents
  // a division by zero.
  const float step = flightTime / static_cast<float>(points.size() - 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float t = step * static_cast<float>(i);
    points[i] = launchVelocity * t + g * (t * t * 0.5f);
  }
}

}  // namespace game
