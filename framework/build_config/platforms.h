#pragma once

#include "framework/build_config/build_parameters.h"
#include "framework/build_config/build_values.h"

namespace game {

// Serves the build's platform (its store). The first read after a BuildParameters exists caches it for the
// rest of the run; a read before that logs an error and answers the default without caching it.
class Platforms {
 public:
  static inline Platform calculatedPlatform = Platform::All;
  static inline bool platformCalculated = false;

  [[nodiscard]] static Platform platform() {
    return ReadBuildValue(calculatedPlatform, platformCalculated, BuildParameters::platform,
                          "platformCalculated == false");
  }
};

}  // namespace game
