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

  // Whether this run is the reset-every-run configuration. Only a build that has its build values
  // can be; asking before then answers false, without the missing-values log line.
  [[nodiscard]] static bool TestResetSaveBuild() {
    if (!BuildParameters::staticsSet && !debugConfigCalculated) return false;
    return debugConfig() == DebugConfig::TestResetSave;
  }
};

}  // namespace game
