#pragma once

#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class TransformExtensions {
 public:
  TransformExtensions() = delete;

  // The first descendant named exactly `searchName`: each child, then that child's descendants,
  // before the next child. None for a null transform or no match. Allocates nothing.
  [[nodiscard]] static engine::Transform* FindChildRecursive(const engine::Transform* transform,
                                                             std::string_view searchName);
};

}  // namespace game
