#pragma once

#include <string_view>

#include "engine/core/world.h"

namespace engine {
class Transform;
}

namespace game {

// How the follow components find what they follow: by unique tag, or by name in the scene or
// under a search root.
class FollowObjectFinder {
 public:
  FollowObjectFinder() = delete;

  // The transform of the object registered under the tag, or null; `status` tells an undefined tag.
  [[nodiscard]] static engine::Transform* ByUniqueTag(std::string_view tag, engine::TagStatus* status);
  // The first descendant of `searchRoot` with the name, or without a root the active scene object
  // of that name; null when there is none.
  [[nodiscard]] static engine::Transform* ByName(std::string_view name, const engine::Transform* searchRoot);
};

}  // namespace game
