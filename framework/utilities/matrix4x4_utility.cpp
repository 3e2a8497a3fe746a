/*
 * Splits a matrix into position, scale and rotation with three readers that depend on the matrix
 * alone; ToTransform runs all three and hands the results to a transform.
 */
#include "framework/utilities/matrix4x4_utility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace game {
namespace {

// Row r, column c (glm stores columns).
float M(const engine::Matrix4x4& m, int r, int c) { return m[c][r]; }

// Zero counts as positive, since a factor of 0 would wipe out the component it multiplies.
float SignOf(float difference) { return difference >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

engine::Vector3 Matrix4x4Utility::GetPosition(const engine::Matrix4x4& matrix) {
  return {matrix[3][0], matrix[3][1], matrix[3][2]};
}

engine::Vector3 Matrix4x4Utility::GetScale(const engine::Matrix4x4& matrix) {
  return {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
}

engine::Quaternion Matrix4x4Utility::GetRotation(const engine::Matrix4x4& matrix) {
  const float m00 = M(matrix, 0, 0);
  const float m11 = M(matrix, 1, 1);
  const float m22 = M(matrix, 2, 2);
  // The diagonal gives magnitudes only, and max keeps rounding error from passing a negative to
  // sqrt. A quarter-turn about z has diagonal 0, 0, 1, so w and z come to about 0.707, x and y to
  // 0.
  const float w = 0.5f * std::sqrt(std::max(0.0f, 1.0f + m00 + m11 + m22));
  float x = 0.5f * std::sqrt(std::max(0.0f, 1.0f + m00 - m11 - m22));
  float y = 0.5f * std::sqrt(std::max(0.0f, 1.0f - m00 + m11 - m22));
  float z = 0.5f * std::sqrt(std::max(0.0f, 1.0f - m00 - m11 + m22));
  // The off-diagonal differences restore the signs the roots lose: for that quarter-turn, 1 - (-1)
  // = 2 keeps z positive.
  x *= SignOf(M(matrix, 2, 1) - M(matrix, 1, 2));
  y *= SignOf(M(matrix, 0, 2) - M(matrix, 2, 0));
  z *= SignOf(M(matrix, 1, 0) - M(matrix, 0, 1));
  return {w, x, y, z};
}

void Matrix4x4Utility::ToTransform(const engine::Matrix4x4& matrix, engine::Transform* transform) {
  if (!transform) return;
  transform->SetRotation(GetRotation(matrix));
  transform->SetPosition(GetPosition(matrix));
  transform->SetLocalScale(GetScale(matrix));
}

}  // namespace game
