#pragma once

namespace game {

// The analytics helper of the platform's analytics kit; this game gives it nothing to do.
class AnalyticsHelper {
 public:
  AnalyticsHelper() = default;
};

}  // namespace game
