#include "levels/level_objects/hero_zones.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/movement/player_movement.h"
#include "levels/level_messages.h"
#include "ui/controls/ui_button.h"

namespace game {
namespace {

constexpr auto kDontRequire = engine::SendMessageOptions::DontRequireReceiver;

engine::GameObject* ObjectOf(const engine::Ref<engine::Collider>& other) {
  engine::Collider* collider = Live(other);
  return collider ? collider->gameObject() : nullptr;
}

engine::GameObject* ObjectOf(const engine::Collision& collision) { return ObjectOf(collision.collider); }

PlayerMovement* HeroMovement() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  return hero ? hero->GetComponent<PlayerMovement>() : nullptr;
}

}  // namespace

// --- Spawn ---

void Spawn::Announce(engine::GameObject* other) {
  if (other)
    other->SendMessageUpwards(engine::Name(level_messages::kOnSpawnEnter), engine::Value::Lend(spawnParameters),
                              kDontRequire);
}
void Spawn::OnTriggerEnter(engine::Ref<engine::Collider> other) { Announce(ObjectOf(other)); }
void Spawn::OnCollisionEnter(const engine::Collision& collision) { Announce(ObjectOf(collision)); }

// --- SpeedModifier ---

void SpeedModifier::Announce(engine::GameObject* other) {
  if (other)
    other->SendMessageUpwards(engine::Name(level_messages::kOnSpeedModifierEnter), engine::Value(this), kDontRequire);
}
void SpeedModifier::OnTriggerEnter(engine::Ref<engine::Collider> other) { Announce(ObjectOf(other)); }
void SpeedModifier::OnCollisionEnter(const engine::Collision& collision) { Announce(ObjectOf(collision)); }

// --- UIElementEnabler ---

void UIElementEnabler::GestureTrigger() {
  if (!triggerWithGesture) return;
  if (UIButton* target = Live(button)) target->onDownEvent.Fire();
}

void UIElementEnabler::ShowHelp() {
  if (engine::GameObject* element = Live(uiElement))
    element->SendMessage(engine::Name(level_messages::kDisplayHelp), kDontRequire);
}

void UIElementEnabler::HideHelp() {
  if (engine::GameObject* element = Live(uiElement))
    element->SendMessage(engine::Name(level_messages::kHideHelp), kDontRequire);
}

void UIElementEnabler::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  engine::Collider* collider = Live(other);
  if (!collider || !collider->CompareTag("HeroMainCollider")) return;
  if (PlayerMovement* movement = HeroMovement()) movement->OnUIEnablerZoneEnter(this);
}

void UIElementEnabler::OnTriggerExit(engine::Ref<engine::Collider> other) {
  engine::Collider* collider = Live(other);
  if (!collider || !collider->CompareTag("HeroMainCollider")) return;
  if (PlayerMovement* movement = HeroMovement()) movement->OnUIEnablerZoneExit(this);
  HideHelp();
}

void RegisterHeroZoneClasses() {
  using P = Spawn::SpawnParameters;
  engine::ClassDB::Record<P>("Spawn.SpawnParameters")
      .Field("spawnLocation", &P::spawnLocation)
      .Field("usePlayerPosition", &P::usePlayerPosition);
  engine::ClassDB::Class<Spawn, engine::Behaviour>("Spawn").Field("spawnParameters", &Spawn::spawnParameters);
  engine::ClassDB::Class<SpeedModifier, engine::Behaviour>("SpeedModifier")
      .Field("speedModifier", &SpeedModifier::speedModifier);
  using U = UIElementEnabler;
  engine::ClassDB::Class<U, engine::Behaviour>("UIElementEnabler")
      .Field("triggerWithGesture", &U::triggerWithGesture)
      .Field("helpWhenStuck", &U::helpWhenStuck)
      .Field("uiElement", &U::uiElement)
      .Field("button", &U::button)
      .Method("GestureTrigger", &U::GestureTrigger)
      .Method("ShowHelp", &U::ShowHelp)
      .Method("HideHelp", &U::HideHelp);
}

}  // namespace game
