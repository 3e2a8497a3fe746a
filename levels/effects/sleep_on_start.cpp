/*
 * Rests a rigid body once; without a body the early return leaves the component enabled.
 */
#include "levels/effects/sleep_on_start.h"

#include "engine/core/class_db.h"
#include "engine/physics/rigidbody.h"

namespace game {

void SleepOnStart::Start() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->Sleep();
  SetEnabled(false);
}

void RegisterSleepOnStartClass() { engine::ClassDB::Class<SleepOnStart, engine::Behaviour>("SleepOnStart"); }

}  // namespace game
