#pragma once

#include <span>
#include <string_view>

namespace engine {

class GameObject;

// The object at a path of names ("Root/Child/Leaf") below the given roots: the first root of the
// first name, then the first child of each further name. Null when no object is there.
[[nodiscard]] GameObject* FindByPath(std::span<GameObject* const> roots, std::string_view path);

}  // namespace engine
