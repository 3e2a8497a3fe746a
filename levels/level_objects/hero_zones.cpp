/*
 * Tells objects that touch or leave a cover point about it, and releases the cover on request. The
 * four physics hooks resolve the other collider to its object and pass it to Enter or Exit, which
 * ignore null. Enter also records the object, and DisableCover later uses that record to choose
 * whom to tell.
 */
#include "levels/level_objects/hero_zones.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "levels/level_messages.h"

namespace game {
namespace {

constexpr auto kDontRequire = engine::SendMessageOptions::DontRequireReceiver;

engine::GameObject* ObjectOf(const engine::Ref<engine::Collider>& other) {
  // Live yields null for a collider that no longer exists, which ends the contact quietly in Enter
  // or Exit.
  engine::Collider* collider = Live(other);
  return collider ? collider->gameObject() : nullptr;
}

engine::GameObject* ObjectOf(const engine::Collision& collision) { return ObjectOf(collision.collider); }

}  // namespace

// --- Cover ---

void Cover::Enter(engine::GameObject* other) {
  if (!other) return;
  // The latest arrival replaces any earlier one. It is stored before the message goes out, so a
  // receiver that looks at the cover already finds the new object.
  objectInCover = other;
  other->SendMessageUpwards(engine::Name(level_messages::kOnCoverEnter), engine::Value(this), kDontRequire);
}

void Cover::Exit(engine::GameObject* other) {
  if (!other) return;
  other->SendMessageUpwards(engine::Name(level_messages::kOnCoverExit), engine::Value(this), kDontRequire);
}

void Cover::OnTriggerEnter(engine::Ref<engine::Collider> other) { Enter(ObjectOf(other)); }
void Cover::OnTriggerExit(engine::Ref<engine::Collider> other) { Exit(ObjectOf(other)); }
void Cover::OnCollisionEnter(const engine::Collision& collision) { Enter(ObjectOf(collision)); }
void Cover::OnCollisionExit(const engine::Collision& collision) { Exit(ObjectOf(collision)); }

void Cover::DisableCover() {
  if (engine::GameObject* inCover = Live(objectInCover))
    inCover->SendMessageUpwards(engine::Name(level_messages::kOnCoverDisabled), engine::Value(this), kDontRequire);
  const int disabled = gameObject()->world().NameToLayer("Disabled");
  if (disabled >= 0) gameObject()->SetLayer(disabled);
  // Raised last, after the message and the layer change, and raised even when nobody was in cover.
  onCoverDisabled.Invoke(this);
}

void RegisterHeroZoneClasses() {
  engine::ClassDB::Class<Cover, engine::Behaviour>("Cover")
      .Field("coverAnimations", &Cover::coverAnimations)
      .Method("DisableCover", &Cover::DisableCover);
}

}  // namespace game
