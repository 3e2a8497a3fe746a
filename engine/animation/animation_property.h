#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What an animated property writes. Transform properties are known from their names; the others
// from the reflected field they name, once the component is found.
enum class AnimatedProperty : std::uint8_t {
  LocalPosition, LocalRotation, LocalEulerAngles, LocalScale,
  Float, Double, Int, Bool, BehaviourEnabled, Color, Vector2, Vector3, Vector4,
};

// A property name split at its last dot when a channel letter follows ("tint.r" is "tint" and
// 'r'); otherwise the whole name and no channel (0).
struct PropertyPath {
  std::string_view base;
  char channel = 0;
};

[[nodiscard]] PropertyPath SplitProperty(std::string_view property);

// The Transform property and channel index a name stands for; false for a name that is none.
[[nodiscard]] bool ParseTransformProperty(std::string_view property, AnimatedProperty* kind, int* channel);

// The channel index of a letter for a property of that kind ("x" of a vector, "a" of a colour; no
// letter for a scalar), or -1 when the letter does not fit the kind.
[[nodiscard]] int ChannelIndex(AnimatedProperty kind, char channel);

// Channels a property of that kind has (1 for scalars).
[[nodiscard]] int ChannelCount(AnimatedProperty kind);

inline constexpr std::string_view kTransformType = "Transform";

}  // namespace engine
