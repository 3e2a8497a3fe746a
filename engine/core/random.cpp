#include "engine/core/random.h"

#include <cmath>
#include <random>

#include "engine/core/static_state.h"

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(0u);
  static ResetOnWorld reset([] { generator.seed(0u); });
  return generator;
}

// In [0, 1): for index picks that must not reach the upper end.
double NextExclusive() { return Generator()() / 4294967296.0; }

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

float Random::value() { return static_cast<float>(Generator()() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (min == max) return min;
  const double span = static_cast<double>(max) - static_cast<double>(min);
  // For min > max the result lies in (max, min], as the usual engine does.
  const auto offset = static_cast<long long>(std::floor(NextExclusive() * std::fabs(span)));
  return span > 0 ? static_cast<int>(min + offset) : static_cast<int>(min - offset);
}

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
