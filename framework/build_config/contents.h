#pragma once

#include "framework/build_config/build_parameters.h"
#include "framework/build_config/build_values.h"

namespace game {

// Serves the build's content edition. The first read after a BuildParameters exists caches it for the
// rest of the run; a read before that logs an error and answers the default without caching it.
class Contents {
 public:
  static inline Content calculatedContent = Content::All;
  static inline bool contentCalculated = false;

  [[nodiscard]] static Content content() {
    return ReadBuildValue(calculatedContent, contentCalculated, BuildParameters::content, "contentCalculated == false");
  }
};

}  // namespace game
