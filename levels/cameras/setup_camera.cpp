/*
 * Sets the target of the FollowXYZ on the same object from a tag, once in Awake; without that
 * component it does nothing.
 */
#include "levels/cameras/setup_camera.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {

void SetupCamera::Awake() {
  FollowXYZ* follower = GetComponent<FollowXYZ>();
  if (!follower) return;
  engine::GameObject* followed = CachedUniqueTagObjectMap::GetObject(followObjectTag);
  // If no object has the tag, followObject is emptied, replacing an earlier target, while the tag
  // below is still handed over.
  follower->followObject = engine::Ref<engine::Transform>(followed ? followed->transform() : nullptr);
  follower->followObjectTag = followObjectTag;
}

void RegisterSetupCameraClass() {
  engine::ClassDB::Class<SetupCamera, engine::Behaviour>("SetupCamera").Field("followObjectTag",
                                                                               &SetupCamera::followObjectTag);
}

}  // namespace game
