#pragma once

#include "framework/build_config/build_parameters.h"
#include "framework/build_config/build_values.h"

namespace game {

// Serves the build's quality tier. The first read after a BuildParameters exists caches it for the
// rest of the run; a read before that logs an error and answers the default without caching it.
class Qualities {
 public:
  static inline Quality calculatedQuality = Quality::All;
  static inline bool qualityCalculated = false;

  [[nodiscard]] static Quality quality() {
    return ReadBuildValue(calculatedQuality, qualityCalculated, BuildParameters::quality, "qualityCalculated == false");
  }
};

}  // namespace game
