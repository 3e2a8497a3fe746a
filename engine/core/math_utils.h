#pragma once

#include <limits>

#include "engine/core/math_types.h"

namespace engine {

// Scalar and vector helpers with the usual game-engine meanings.
struct Mathf {
  static constexpr float Deg2Rad = 0.017453292519943295f;
  static constexpr float Rad2Deg = 57.29577951308232f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  [[nodiscard]] static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  [[nodiscard]] static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  [[nodiscard]] static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  [[nodiscard]] static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a and b are equal.
  [[nodiscard]] static float InverseLerp(float a, float b, float v);
  [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta);
  [[nodiscard]] static float Repeat(float t, float length);
  [[nodiscard]] static float PingPong(float t, float length);
  [[nodiscard]] static bool Approximately(float a, float b);
  // The shortest signed difference between two angles in degrees, in (-180, 180].
  [[nodiscard]] static float DeltaAngle(float current, float target);
  [[nodiscard]] static float LerpAngle(float a, float b, float t);
  [[nodiscard]] static float SmoothStep(float from, float to, float t);
  [[nodiscard]] static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  // Critically damped approach to a target (the classic game-programming spring). `velocity`
  // carries the state between calls; smoothTime is about the time to reach the target.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed = Infinity, float deltaTime = -1.0f);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = -1.0f);
  [[nodiscard]] static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
};

}  // namespace engine
