/*
 * Turns trigger and collision contacts into cover messages and carries out the release of the
 * cover. Both pairs of physics hooks resolve the other side to its object and meet in CoverEnter
 * and CoverExit, which keep objectInCover up to date. Disable is reached by a delayed call, from
 * the entry timer or from RemoveZone, or directly by name. It reads objectInCover when it runs, so
 * the object told is the one in cover at the end of the delay, not at its start.
 */
#include "levels/level_objects/cover.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/invoker/invoker_component.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "levels/level_messages.h"

namespace game {
namespace {

constexpr auto kDontRequire = engine::SendMessageOptions::DontRequireReceiver;
// Names the method for the delayed calls. It has to stay equal to the name Disable is registered
// under in RegisterCoverClass.
const engine::Name kDisable("Disable");

engine::GameObject* ObjectOf(const engine::Ref<engine::Collider>& other) {
  engine::Collider* collider = Live(other);
  return collider ? collider->gameObject() : nullptr;
}

engine::GameObject* ObjectOf(const engine::Collision& collision) { return ObjectOf(collision.collider); }

}  // namespace

void Cover::CoverEnter(engine::GameObject* subject) {
  if (!subject) return;
  // A second arrival is only logged: the newcomer still replaces the object held so far.
  if (HasObjectInCover()) engine::Log::Warning("Object already in this cover point. This should not happen.");
  objectInCover = subject;
  subject->SendMessageUpwards(engine::Name(level_messages::kOnCoverEnter), engine::Value(this), kDontRequire);
  if (enableCoverTimer) Invoke(kDisable, coverTimer);
}

void Cover::CoverExit(engine::GameObject* subject) {
  if (!subject) return;
  // Only the stored object clears the slot. If A enters and then B, A's exit leaves B in cover and
  // logs the warning, yet A still hears the exit message.
  if (objectInCover.Get() == subject)
    objectInCover = nullptr;
  else
    engine::Log::Warning("Object leaving this cover point is not the object in cover. This should not happen.");
  subject->SendMessageUpwards(engine::Name(level_messages::kOnCoverExit), engine::Value(this), kDontRequire);
}

void Cover::OnTriggerEnter(engine::Ref<engine::Collider> other) { CoverEnter(ObjectOf(other)); }
void Cover::OnTriggerExit(engine::Ref<engine::Collider> other) { CoverExit(ObjectOf(other)); }
void Cover::OnCollisionEnter(const engine::Collision& collision) { CoverEnter(ObjectOf(collision)); }
void Cover::OnCollisionExit(const engine::Collision& collision) { CoverExit(ObjectOf(collision)); }

void Cover::AddZone() { ++activeZones; }

void Cover::RemoveZone() {
  --activeZones;
  // With two zones the first removal leaves 1 and schedules nothing; the second reaches 0 and
  // starts the delay.
  if (activeZones <= 0) Invoke(kDisable, coverDisabledDelay);
}

bool Cover::HasObjectInCover() const { return Live(objectInCover) != nullptr; }

void Cover::Disable() {
  if (engine::GameObject* inCover = Live(objectInCover))
    inCover->SendMessageUpwards(engine::Name(level_messages::kOnCoverDisabled), engine::Value(this), kDontRequire);
  const int disabled = gameObject()->world().NameToLayer(Constants::Layers::Disabled);
  // A negative index means the world has no such layer; the cover then keeps its layer and the
  // invoker still fires.
  if (disabled >= 0) gameObject()->SetLayer(disabled);
  if (InvokerComponent* invoker = Live(onCoverDisabled)) invoker->Fire();
}

void RegisterCoverClass() {
  engine::ClassDB::Class<Cover, engine::Behaviour>("Cover")
      .Field("coverAnimations", &Cover::coverAnimations)
      .Field("onCoverDisabled", &Cover::onCoverDisabled)
      .Field("objectInCover", &Cover::objectInCover)
      .Field("activeZones", &Cover::activeZones)
      .Field("coverDisabledDelay", &Cover::coverDisabledDelay)
      .Field("enableCoverTimer", &Cover::enableCoverTimer)
      .Field("coverTimer", &Cover::coverTimer)
      .Method("CoverEnter", &Cover::CoverEnter)
      .Method("CoverExit", &Cover::CoverExit)
      .Method("AddZone", &Cover::AddZone)
      .Method("RemoveZone", &Cover::RemoveZone)
      .Method("Disable", &Cover::Disable)
      .Method("HasObjectInCover", &Cover::HasObjectInCover);
}

}  // namespace game
