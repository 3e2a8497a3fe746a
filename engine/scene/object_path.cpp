/*
 * Resolves a name path by matching its first part against the roots and leaving the rest to the
 * transform's own search.
 */
#include "engine/scene/object_path.h"

#include "engine/core/game_object.h"

namespace engine {

GameObject* FindByPath(std::span<GameObject* const> roots, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (!root || root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    // The first root with the name decides; a later namesake is not tried when the rest is
    // missing.
    return t ? t->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace engine
