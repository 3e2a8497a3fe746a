#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// The current world's clocks, as game code reads them. Inside a physics step, time() reads that
// step's time and deltaTime() the fixed step.
class Time {
 public:
  [[nodiscard]] static float time();
  [[nodiscard]] static double timeAsDouble();
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float smoothDeltaTime();
  [[nodiscard]] static float unscaledTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static float realtimeSinceStartup();
  [[nodiscard]] static double realtimeSinceStartupAsDouble();
  [[nodiscard]] static float timeScale();
  // Negative scales are logged and read as 0.
  static void SetTimeScale(float scale);
  [[nodiscard]] static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  [[nodiscard]] static float fixedTime();
  [[nodiscard]] static float lastFixedTime();
  [[nodiscard]] static bool inFixedTimeStep();
  [[nodiscard]] static std::uint64_t frameCount();

  // Wall clock, derived from the host's start instant plus real time (exact in tests).
  [[nodiscard]] static std::chrono::system_clock::time_point UtcNow();
  // Local civil time as broken-down fields.
  struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };
  [[nodiscard]] static DateTime LocalNow();
  [[nodiscard]] static DateTime UtcNowFields();

  // Ticks: 100-nanosecond intervals since 1 January of year 1, 00:00 UTC, as save files hold
  // dates. Representable are the ticks of years 1 to 9999 that the wall clock can also hold.
  static constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
  static constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  // None for ticks that are no representable date.
  [[nodiscard]] static std::optional<std::chrono::system_clock::time_point> UtcFromTicks(std::int64_t ticks);
  // Exact to the tick; rounds towards the earlier tick.
  [[nodiscard]] static std::int64_t TicksFromUtc(std::chrono::system_clock::time_point utc);
};

}  // namespace engine
