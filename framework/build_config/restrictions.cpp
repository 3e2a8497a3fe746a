/*
 * Compares variant records field by field, either with each other or with the running build's
 * values. One excluding field is enough to restrict.
 */
#include "framework/build_config/restrictions.h"

#include "engine/core/class_db.h"
#include "framework/build_config/contents.h"
#include "framework/build_config/debug_configs.h"
#include "framework/build_config/platforms.h"
#include "framework/build_config/qualities.h"

namespace game {
namespace {

// Symmetric test: iOS against Steam excludes, iOS against All does not.
template <typename E>
bool Exclude(E a, E b) {
  return a != E::All && b != E::All && a != b;
}

// One-sided test: a build of iOS excludes a record of All, because 1 differs from 0, while a build
// of All excludes nothing.
template <typename E>
bool ExcludedByBuild(E build, E record) {
  return build != E::All && build != record;
}

}  // namespace

bool Restrictions::Restricted(const Restrictions& other) const {
  return Exclude(platform, other.platform) || Exclude(content, other.content) || Exclude(quality, other.quality) ||
         Exclude(debugConfig, other.debugConfig);
}

// The first excluding field ends the test, so the build values after it are not read or cached by
// this call.
bool Restrictions::Restricted() const {
  return ExcludedByBuild(Platforms::platform(), platform) || ExcludedByBuild(Contents::content(), content) ||
         ExcludedByBuild(Qualities::quality(), quality) || ExcludedByBuild(DebugConfigs::debugConfig(), debugConfig);
}

void RegisterRestrictionsRecord() {
  engine::ClassDB::Record<Restrictions>("Restrictions")
      .Field("platform", &Restrictions::platform)
      .Field("content", &Restrictions::content)
      .Field("quality", &Restrictions::quality)
      .Field("debugConfig", &Restrictions::debugConfig);
}

}  // namespace game
