/*
 * Names the glm types the engine uses for vectors, rotations and matrices, and adds small value
 * types for colours and layer sets.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A set of layers as bits; layer n is bit n.
struct LayerMask {
  std::int32_t value = 0;

  [[nodiscard]] bool Contains(int layer) const {
    // The range check comes first because shifting by a negative count or by 32 is undefined. A
    // value of 5 holds layers 0 and 2; -1 holds all 32.
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer) & 1u;
  }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace engine
