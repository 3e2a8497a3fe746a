/*
 * Hands a checkpoint's parameters to whatever touches or leaves the zone. Triggers and solid
 * colliders take the same path: the hook resolves the other object, and TellUpwards sends the
 * message to it and its parents, or does nothing if the object is gone.
 */
#include "levels/level_objects/spawn.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "levels/level_messages.h"
#include "levels/level_objects/zone_contacts.h"

namespace game {

using zone_contacts::ObjectOf;
using zone_contacts::TellUpwards;

void Spawn::Awake() {
  // Fills the location ahead of the contacts, so receivers need no fallback of their own for a
  // place the scene left empty.
  if (!spawnParameters.spawnLocation.Get()) spawnParameters.spawnLocation = transform();
}

void Spawn::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // Lends the zone's own record instead of a copy, so the argument depends on this component
  // staying alive while receivers use it.
  TellUpwards(ObjectOf(other), level_messages::kOnSpawnEnter, engine::Value::Lend(spawnParameters));
}
void Spawn::OnTriggerExit(engine::Ref<engine::Collider> other) {
  TellUpwards(ObjectOf(other), level_messages::kOnSpawnExit, engine::Value::Lend(spawnParameters));
}
void Spawn::OnCollisionEnter(const engine::Collision& collision) {
  TellUpwards(ObjectOf(collision), level_messages::kOnSpawnEnter, engine::Value::Lend(spawnParameters));
}
void Spawn::OnCollisionExit(const engine::Collision& collision) {
  TellUpwards(ObjectOf(collision), level_messages::kOnSpawnExit, engine::Value::Lend(spawnParameters));
}

void RegisterSpawnClass() {
  engine::ClassDB::Enum<Spawn::CheckpointType>("Spawn.CheckpointType",
                                               {{"None", Spawn::CheckpointType::None},
                                                {"DropOff", Spawn::CheckpointType::DropOff},
                                                {"Instant", Spawn::CheckpointType::Instant}});
  using P = Spawn::SpawnParameters;
  // The record's fields are registered by themselves; the class below then exposes the whole
  // record as one field.
  engine::ClassDB::Record<P>("Spawn.SpawnParameters")
      .Field("spawnLocation", &P::spawnLocation)
      .Field("usePlayerPosition", &P::usePlayerPosition)
      .Field("resetCameraY", &P::resetCameraY)
      .Field("checkpointType", &P::checkpointType)
      .Field("dayNightLightingAnimation", &P::dayNightLightingAnimation);
  engine::ClassDB::Class<Spawn, engine::Behaviour>("Spawn").Field("spawnParameters", &Spawn::spawnParameters);
}

}  // namespace game
