#pragma once

#include "framework/build_config/build_values.h"

namespace game {

// The build variants a record names: All in a field names every value of that field.
struct Restrictions {
  Platform platform = Platform::All;
  Content content = Content::All;
  Quality quality = Quality::All;
  DebugConfig debugConfig = DebugConfig::All;

  // True when the records exclude each other: some field names a specific value in both and the
  // values differ.
  [[nodiscard]] bool Restricted(const Restrictions& other) const;
  [[nodiscard]] bool Available(const Restrictions& other) const { return !Restricted(other); }
  // Against the build's own values: there only the build's All counts as "any"; a record's All
  // does not match a specific build value.
  [[nodiscard]] bool Restricted() const;
  [[nodiscard]] bool Available() const { return !Restricted(); }
};

void RegisterRestrictionsRecord();

}  // namespace game
