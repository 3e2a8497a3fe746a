/*
 * Contacts and trigger contacts share one path: the begin, stay and end callbacks of either kind
 * pass one of three event references to a single gate. The other object is never looked at, so
 * nothing is filtered by what touches.
 */
#include "framework/scene_behaviours/collision_triggered_invoke.h"

#include "engine/core/class_db.h"

namespace game {

void CollisionTriggeredInvoke::FireIfActivated(const engine::Ref<InvokerComponent>& event) const {
  // Read at each contact: activating in the middle of one does not make up for the missed begin,
  // but its later stays and its end do fire.
  if (!activated) return;
  // An event left empty in the scene is skipped.
  if (InvokerComponent* invoker = event.Get()) invoker->Fire();
}

void CollisionTriggeredInvoke::OnCollisionEnter(const engine::Collision&) { FireIfActivated(onEnter); }
void CollisionTriggeredInvoke::OnCollisionStay(const engine::Collision&) { FireIfActivated(onStay); }
void CollisionTriggeredInvoke::OnCollisionExit(const engine::Collision&) { FireIfActivated(onExit); }
void CollisionTriggeredInvoke::OnTriggerEnter(engine::Ref<engine::Collider>) { FireIfActivated(onEnter); }
void CollisionTriggeredInvoke::OnTriggerStay(engine::Ref<engine::Collider>) { FireIfActivated(onStay); }
void CollisionTriggeredInvoke::OnTriggerExit(engine::Ref<engine::Collider>) { FireIfActivated(onExit); }

void RegisterCollisionTriggeredInvokeClass() {
  engine::ClassDB::Class<CollisionTriggeredInvoke, engine::Behaviour>("CollisionTriggeredInvoke")
      .Field("onEnter", &CollisionTriggeredInvoke::onEnter)
      .Field("onStay", &CollisionTriggeredInvoke::onStay)
      .Field("onExit", &CollisionTriggeredInvoke::onExit)
      .Field("activated", &CollisionTriggeredInvoke::activated)
      .Method("Activate", &CollisionTriggeredInvoke::Activate);
}

}  // namespace game
