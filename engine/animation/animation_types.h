#pragma once

#include <cstdint>

#include "engine/core/math_types.h"

namespace engine {

// Which states a play or cross-fade stops (or fades out). The numbers are the ones content uses.
enum class PlayMode : int {
  StopSameLayer = 0,
  StopAll = 4,
};

// When a queued state starts: once the other states of its layer end, or at once (a copy of the
// state, so a clip can overlap itself).
enum class QueueMode : int {
  CompleteOthers = 0,
  PlayNow = 2,
};

// Blend states share their layer's weight; additive states add their change since the clip's
// first key on top of the blended value.
enum class AnimationBlendMode : int {
  Blend = 0,
  Additive = 1,
};

// Kept as data: the headless engine animates every enabled animation whatever it is set to.
enum class AnimationCullingType : int {
  AlwaysAnimate = 0,
  BasedOnRenderers = 1,
};

// An axis-aligned box in the animated object's local space (culling bounds, kept as a value).
struct AnimationBounds {
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  friend bool operator==(const AnimationBounds&, const AnimationBounds&) = default;
};

}  // namespace engine
