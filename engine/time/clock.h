#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The world's clocks, advanced by the frame loop from the real frame time the host gives.
struct Clock {
  // Game time: scaled by timeScale.
  double time = 0.0;
  double deltaTime = 0.0;
  double smoothDeltaTime = 0.0;
  float timeScale = 1.0f;
  // Unscaled and real time.
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtimeSinceStartup = 0.0;
  // Physics.
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;      // time of the latest physics step
  double lastFixedTime = 0.0;  // time of the physics step before it
  double accumulator = 0.0;
  bool inFixedTimeStep = false;
  double frameTime = 0.0;       // game time outside physics steps
  double frameDeltaTime = 0.0;  // game delta outside physics steps
  std::uint64_t frameCount = 0;
  // Wall clock: the UTC instant at real time 0.
  std::chrono::system_clock::time_point wallClockAtStart = std::chrono::system_clock::now();
};

}  // namespace engine
