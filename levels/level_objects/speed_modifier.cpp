/*
 * Announces a speed zone to objects that touch or leave it, with the same messages for triggers
 * and solid colliders. Each hook resolves the other object and sends upwards from it; a vanished
 * object gets nothing.
 */
#include "levels/level_objects/speed_modifier.h"

#include "engine/core/class_db.h"
#include "levels/level_messages.h"
#include "levels/level_objects/zone_contacts.h"

namespace game {

using zone_contacts::ObjectOf;
using zone_contacts::TellUpwards;

void SpeedModifier::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // The argument is the zone itself, not the number, so a receiver reads speedModifier from it.
  TellUpwards(ObjectOf(other), level_messages::kOnSpeedModifierEnter, engine::Value(this));
}
void SpeedModifier::OnTriggerExit(engine::Ref<engine::Collider> other) {
  TellUpwards(ObjectOf(other), level_messages::kOnSpeedModifierExit, engine::Value(this));
}
void SpeedModifier::OnCollisionEnter(const engine::Collision& collision) {
  TellUpwards(ObjectOf(collision), level_messages::kOnSpeedModifierEnter, engine::Value(this));
}
void SpeedModifier::OnCollisionExit(const engine::Collision& collision) {
  TellUpwards(ObjectOf(collision), level_messages::kOnSpeedModifierExit, engine::Value(this));
}

void RegisterSpeedModifierClass() {
  engine::ClassDB::Class<SpeedModifier, engine::Behaviour>("SpeedModifier")
      .Field("speedModifier", &SpeedModifier::speedModifier);
}

}  // namespace game
