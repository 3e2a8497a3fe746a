#pragma once

#include "framework/build_config/build_parameters.h"
#include "framework/build_config/build_values.h"

namespace game {

// Serves the build's debug configuration. The first read after a BuildParameters exists caches it for the
// rest of the run; a read before that logs an error and answers the default without caching it.
class DebugConfigs {
 public:
  static inline DebugConfig calculatedDebugConfig = DebugConfig::All;
  static inline bool debugConfigCalculated = false;

  [[nodiscard]] static DebugConfig debugConfig() {
    return ReadBuildValue(calculatedDebugConfig, debugConfigCalculated, BuildParameters::debugConfig,
                          "debugConfigCalculated == false");
  }
};

}  // namespace game
