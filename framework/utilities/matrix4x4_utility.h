#pragma once

#include "engine/core/math_types.h"

namespace engine {
class Transform;
}

namespace game {

// Reads position, scale and rotation out of a 4x4 transformation matrix.
class Matrix4x4Utility {
 public:
  Matrix4x4Utility() = delete;

  // The fourth column.
  [[nodiscard]] static engine::Vector3 GetPosition(const engine::Matrix4x4& matrix);
  // The lengths of the first three columns.
  [[nodiscard]] static engine::Vector3 GetScale(const engine::Matrix4x4& matrix);
  [[nodiscard]] static engine::Quaternion GetRotation(const engine::Matrix4x4& matrix);
  // World rotation and position from the matrix, local scale from its column lengths.
  static void ToTransform(const engine::Matrix4x4& matrix, engine::Transform* transform);
};

}  // namespace game
