#pragma once

#include <array>
#include <string_view>

namespace game {

// The scenes of the build in build-index order, as paths under the levels folder: 0 the splash,
// 1 the start screen, 2-17 tropical, 18-33 city and 34-49 desert campaign levels, 50-52 the
// timebomb levels. `testScenes` is the scene set of a test-content build. Nothing at run time
// reads these; the content's build list follows the same order.
class SceneDefinitions {
 public:
  static const std::array<std::string_view, 53> fullScenes;
  static const std::array<std::string_view, 7> testScenes;
};

}  // namespace game
