#pragma once

#include "engine/core/math_types.h"

namespace game {

// The per-axis rules the follow components share.
class FollowAxes {
 public:
  FollowAxes() = delete;

  // `current` on the axes that do not follow, `source` (plus `offset` when used) on those that do.
  [[nodiscard]] static engine::Vector3 Goal(const engine::Vector3& current, const engine::Vector3& source,
                                            const bool (&axes)[3], bool useOffset, const engine::Vector3& offset) {
    engine::Vector3 goal = current;
    for (int i = 0; i < 3; ++i) {
      if (axes[i]) goal[i] = source[i] + (useOffset ? offset[i] : 0.0f);
    }
    return goal;
  }

  // Runs `follow` with the given axes and no smoothing, then puts the four flags back.
  template <typename F>
  static void WithAxesUnsmoothed(bool& x, bool& y, bool& z, bool& smooth, bool newX, bool newY, bool newZ,
                                 F&& follow) {
    const bool kept[4] = {x, y, z, smooth};
    x = newX;
    y = newY;
    z = newZ;
    smooth = false;
    follow();
    x = kept[0];
    y = kept[1];
    z = kept[2];
    smooth = kept[3];
  }
};

}  // namespace game
