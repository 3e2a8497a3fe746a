#pragma once

#include "framework/build_config/restrictions.h"

namespace game {

// A record of one variant kept for the build tools; nothing at run time reads it.
class RestrictionSettings {
 public:
  static inline const Restrictions currentRestrictions{Platform::iOS, Content::Full, Quality::Mobile,
                                                       DebugConfig::Release};
};

}  // namespace game
