/*
 * Resolves a tag or a name to a transform, passing a failed lookup on as null.
 */
#include "framework/scene_behaviours/follow_object_finder.h"

#include "engine/core/transform.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/transform_extensions.h"

namespace game {

engine::Transform* FollowObjectFinder::ByUniqueTag(std::string_view tag, engine::TagStatus* status) {
  engine::GameObject* found = CachedUniqueTagObjectMap::GetObject(tag, status);
  return found ? found->transform() : nullptr;
}

engine::Transform* FollowObjectFinder::ByName(std::string_view name, const engine::Transform* searchRoot) {
  // A given root is final: if nothing below it has the name, the scene is not searched instead.
  if (searchRoot) return TransformExtensions::FindChildRecursive(searchRoot, name);
  engine::World* world = engine::World::Current();
  // Having no current world counts as not found.
  engine::GameObject* found = world ? world->Find(name) : nullptr;
  return found ? found->transform() : nullptr;
}

}  // namespace game
