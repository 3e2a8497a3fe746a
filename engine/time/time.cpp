/*
 * Answers time queries from the current world's clock, or from a fallback clock when there is no
 * world. Most functions read one field, some switching to the physics values during a fixed step.
 * Wall-clock time is the stored start instant plus elapsed real time, and both the broken-down
 * dates and the tick conversions work on such system_clock instants.
 */
#include "engine/time/time.h"

#include <cmath>
#include <ctime>
#include <ratio>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Looked up anew at each call, so a change of world takes effect at once. The fallback is one
// shared object, which the setters also write when no world exists.
Clock& C() {
  static Clock none;  // read when no world exists
  World* w = World::Current();
  return w ? w->clock() : none;
}

// std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
Time::DateTime Fields(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

// A float loses precision as time grows: near 100000 seconds its steps are about 0.008 s.
// timeAsDouble() avoids that.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return C().inFixedTimeStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return static_cast<float>(C().inFixedTimeStep ? C().fixedDeltaTime : C().deltaTime); }
float Time::smoothDeltaTime() { return static_cast<float>(C().smoothDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return C().realtimeSinceStartup; }
float Time::timeScale() { return C().timeScale; }

void Time::SetTimeScale(float scale) {
  // The finite test is needed for NaN, which would pass the comparison with 0.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("Time.SetTimeScale(): {} is not a time scale; 0 is used", scale);
    scale = 0.0f;
  }
  C().timeScale = scale;
}

float Time::fixedDeltaTime() { return static_cast<float>(C().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float step) { C().fixedDeltaTime = step; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::lastFixedTime() { return static_cast<float>(C().lastFixedTime); }
bool Time::inFixedTimeStep() { return C().inFixedTimeStep; }
std::uint64_t Time::frameCount() { return C().frameCount; }

// The system clock is not read here, so the result moves only as realtimeSinceStartup does: a
// start at 12:00:00 plus 1.5 gives 12:00:01.5.
std::chrono::system_clock::time_point Time::UtcNow() {
  const auto offset = std::chrono::duration<double>(C().realtimeSinceStartup);
  return C().wallClockAtStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(offset);
}

Time::DateTime Time::LocalNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  // The _r form fills the caller's struct instead of a shared static one.
  localtime_r(&t, &local);
  return Fields(local);
}

Time::DateTime Time::UtcNowFields() {
  const std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm utc{};
  gmtime_r(&t, &utc);
  return Fields(utc);
}

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

std::optional<std::chrono::system_clock::time_point> Time::UtcFromTicks(std::int64_t ticks) {
  using Clock = std::chrono::system_clock;
  // This check comes first so that the subtraction below cannot overflow.
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  // Both bounds are rounded towards zero, so a value inside them converts without overflow.
  const std::int64_t sinceEpoch = ticks - kTicksAtUnixEpoch;
  // A 64-bit nanosecond clock spans roughly the years 1677 to 2262, so there tick 0, in year 1,
  // gives none.
  if (sinceEpoch < std::chrono::duration_cast<Ticks>(Clock::duration::min()).count() ||
      sinceEpoch > std::chrono::duration_cast<Ticks>(Clock::duration::max()).count())
    return std::nullopt;
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
}

std::int64_t Time::TicksFromUtc(std::chrono::system_clock::time_point utc) {
  // Floor matters before 1970: 150 ns before the epoch is -2 ticks, where a plain cast would give
  // -1.
  return std::chrono::floor<Ticks>(utc.time_since_epoch()).count() + kTicksAtUnixEpoch;
}

}  // namespace engine
