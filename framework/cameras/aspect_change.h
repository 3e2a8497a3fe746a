#pragma once

#include <cmath>

namespace game {

// The aspect components apply their curves only when the camera's aspect ratio moved more than
// this from the one last applied.
class AspectChange {
 public:
  AspectChange() = delete;

  static constexpr float kTolerance = 0.01f;

  [[nodiscard]] static bool Changed(float aspect, float lastAspect) {
    return std::fabs(aspect - lastAspect) > kTolerance;
  }
};

}  // namespace game
