/*
 * Implements the scalar and vector helpers for interpolation, wrapping, angles and gradual
 * approach. PingPong and the angle functions build on Repeat, which folds a value into one period.
 * Both SmoothDamp forms read the caller's velocity and write it back, so successive calls must
 * pass the same variable.
 */
#include "engine/core/math_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"

namespace engine {
namespace {

// A negative delta means "this frame's game delta".
float DeltaOrFrame(float dt) { return dt < 0.0f ? Time::deltaTime() : dt; }

}  // namespace

// The equality test avoids dividing by zero. A falling range works too: from 10 to 0, the value
// 2.5 gives -7.5 / -10 = 0.75.
float Mathf::InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target when it is within reach keeps repeated calls from stepping back
  // and forth across it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Rounding down rather than toward zero wraps negatives upward: -30 with length 360 gives -30 +
  // 360 = 330. The clamp catches rounding error at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  // One full period is there and back: 5 with length 3 stays 5 here, then becomes 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude; the tiny constant takes over near zero, where a
  // relative one would vanish.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next line
  // turns into -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  const float dt = DeltaOrFrame(deltaTime);
  // Keeps the division below finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of e to the power -x, which is 1 at x = 0 and falls toward 0 as the step
  // grows.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = target;
  const float shiftedTarget = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float result = shiftedTarget + (change + temp) * exp;
  // Never overshoot the target.
  if ((goal - current > 0.0f) == (result > goal)) {
    result = goal;
    velocity = dt > 0.0f ? (result - goal) / dt : 0.0f;
  }
  return result;
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
  const float dt = DeltaOrFrame(deltaTime);
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  // Scales the whole vector, so the speed limit shortens the change without turning it.
  if (length > maxChange && length > 0.0f) change *= maxChange / length;
  const Vector3 shiftedTarget = current - change;
  const Vector3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  Vector3 result = shiftedTarget + (change + temp) * exp;
  // Never overshoot the target.
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = Vector3(0.0f);
  }
  return result;
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  // The zero test matters for a negative maxDistance, which the first test lets through to the
  // division.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

}  // namespace engine
