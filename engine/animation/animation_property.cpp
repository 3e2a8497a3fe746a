/*
 * Turns a property name into the kind of value it animates and the index of one channel within it.
 * ParseTransformProperty splits the name with SplitProperty, matches the base against the
 * Transform names, and lets ChannelIndex decide whether the letter fits, with ChannelCount as the
 * upper bound.
 */
#include "engine/animation/animation_property.h"

#include <string_view>

namespace engine {
namespace {

bool IsChannelLetter(char c) {
  return c == 'x' || c == 'y' || c == 'z' || c == 'w' || c == 'r' || c == 'g' || c == 'b' || c == 'a';
}

}  // namespace

PropertyPath SplitProperty(std::string_view property) {
  const std::size_t dot = property.rfind('.');
  // Exactly one character must follow the dot, and the size test guards the read of it. "a.b.x"
  // splits into "a.b" and 'x', while "a.xy" stays whole.
  if (dot == std::string_view::npos || dot + 2 != property.size() || !IsChannelLetter(property[dot + 1])) {
    return {property, 0};
  }
  return {property.substr(0, dot), property[dot + 1]};
}

bool ParseTransformProperty(std::string_view property, AnimatedProperty* kind, int* channel) {
  const PropertyPath path = SplitProperty(property);
  AnimatedProperty k;
  if (path.base == "localPosition") {
    k = AnimatedProperty::LocalPosition;
  } else if (path.base == "localRotation") {
    k = AnimatedProperty::LocalRotation;
  } else if (path.base == "localEulerAngles") {
    k = AnimatedProperty::LocalEulerAngles;
  } else if (path.base == "localScale") {
    k = AnimatedProperty::LocalScale;
  } else {
    return false;
  }
  const int index = ChannelIndex(k, path.channel);
  // A bare "localPosition" has channel 0 and fails here, as does "localPosition.w". The outputs
  // are written only on success.
  if (index < 0) return false;
  *kind = k;
  *channel = index;
  return true;
}

int ChannelIndex(AnimatedProperty kind, char channel) {
  switch (kind) {
    case AnimatedProperty::Float:
    case AnimatedProperty::Double:
    case AnimatedProperty::Int:
    case AnimatedProperty::Bool:
    case AnimatedProperty::BehaviourEnabled:
      return channel == 0 ? 0 : -1;
    case AnimatedProperty::Color:
      switch (channel) {
        case 'r': return 0;
        case 'g': return 1;
        case 'b': return 2;
        case 'a': return 3;
        default: return -1;
      }
    default:
      break;
  }
  int index = -1;
  switch (channel) {
    case 'x': index = 0; break;
    case 'y': index = 1; break;
    case 'z': index = 2; break;
    case 'w': index = 3; break;
    default: return -1;
  }
  // 'w' is index 3, so it fits four channels but not three.
  return index < ChannelCount(kind) ? index : -1;
}

int ChannelCount(AnimatedProperty kind) {
  switch (kind) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalEulerAngles:
    case AnimatedProperty::LocalScale:
    case AnimatedProperty::Vector3:
      return 3;
    case AnimatedProperty::LocalRotation:
    case AnimatedProperty::Color:
    case AnimatedProperty::Vector4:
      return 4;
    case AnimatedProperty::Vector2:
      return 2;
    // A new kind with several channels needs its own case above; otherwise it counts as one
    // channel and ChannelIndex accepts only 'x'.
    default:
      return 1;
  }
}

}  // namespace engine
