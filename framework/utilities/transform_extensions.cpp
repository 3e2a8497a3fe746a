#include "framework/utilities/transform_extensions.h"

#include "engine/core/transform.h"

namespace game {

engine::Transform* TransformExtensions::FindChildRecursive(const engine::Transform* transform,
                                                           std::string_view searchName) {
  // The engine's deep search walks in the same order.
  return transform ? transform->FindDeep(searchName) : nullptr;
}

}  // namespace game
