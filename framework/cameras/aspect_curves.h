#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/core/math_types.h"

namespace engine {
class Camera;
}

namespace game {

// Three curves over the aspect ratio, one per axis, as the position and rotation components use
// them. A curve without keys is none and leaves its axis alone.
class AspectCurves {
 public:
  AspectCurves() = delete;

  [[nodiscard]] static engine::Vector3 Apply(const engine::AnimationCurve& x, const engine::AnimationCurve& y,
                                             const engine::AnimationCurve& z, float aspect, engine::Vector3 value);
  // The camera (the override, else the main camera) when its aspect ratio is to be applied: the
  // first time, or after a change; `lastAspect` and `valuesSet` then record it. Null otherwise.
  [[nodiscard]] static engine::Camera* DueCamera(engine::Camera* overrideCamera, float& lastAspect, bool& valuesSet);
  // On an iPhone or iPad (not in the editor) the aspect ratio never changes.
  [[nodiscard]] static bool AspectIsFixed();
};

}  // namespace game
