/*
 * Passes the destruction of its own object on to the listed ones through the world they share.
 * Entries whose object is already gone are skipped, so the list may hold stale references.
 */
#include "framework/scene_behaviours/linked_destroy.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/utilities/live.h"

namespace game {

void LinkedDestroy::OnDestroy() {
  engine::World& world = gameObject()->world();
  for (const engine::Ref<engine::GameObject>& ref : objectsToDestroy) {
    if (engine::GameObject* object = Live(ref)) world.Destroy(object);
  }
}

void RegisterLinkedDestroyClass() {
  engine::ClassDB::Class<LinkedDestroy, engine::Behaviour>("LinkedDestroy")
      .Field("objectsToDestroy", &LinkedDestroy::objectsToDestroy);
}

}  // namespace game
