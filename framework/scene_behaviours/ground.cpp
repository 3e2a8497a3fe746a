/*
 * Turns four physics callbacks into two messages: trigger enter and collision start lead to
 * kOnGroundEnter, their endings to kOnGroundExit. Each callback hands the other side's collider to
 * Report, which messages that object rather than the ground. No contact is remembered or counted,
 * so an object that touches the ground with several colliders can be told more than once.
 */
#include "framework/scene_behaviours/ground.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

const engine::Name kOnGroundEnter("OnGroundEnter");
const engine::Name kOnGroundExit("OnGroundExit");

}  // namespace

void Ground::Report(const engine::Ref<engine::Collider>& other, engine::Name message) const {
  // A collider destroyed before its exit has no object left to tell.
  engine::Collider* collider = Live(other);
  if (collider == nullptr) return;
  collider->gameObject()->SendMessageUpwards(message, engine::Value(gameObject()),
                                          engine::SendMessageOptions::DontRequireReceiver);
}

void Ground::OnTriggerEnter(engine::Ref<engine::Collider> other) { Report(other, kOnGroundEnter); }

void Ground::OnTriggerExit(engine::Ref<engine::Collider> other) { Report(other, kOnGroundExit); }

// Only the collider is read from the collision, so the receiver cannot tell a solid contact from a
// trigger.
void Ground::OnCollisionEnter(const engine::Collision& collision) { Report(collision.collider, kOnGroundEnter); }

void Ground::OnCollisionExit(const engine::Collision& collision) { Report(collision.collider, kOnGroundExit); }

void RegisterGroundClass() { engine::ClassDB::Class<Ground, engine::Behaviour>("Ground"); }

}  // namespace game
