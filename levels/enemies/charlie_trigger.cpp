/*
 * Turns the physics enter and exit callbacks into level messages, both passing through one helper
 * that differs only in the message name.
 */
#include "levels/enemies/charlie_trigger.h"

#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "framework/utilities/live.h"
#include "levels/level_messages.h"

namespace game {
namespace {

// A collider already destroyed is skipped, yet the volume still reports. An object above both the
// collider and the volume gets the message twice, so its handler must tolerate repeats.
void Report(engine::GameObject& trigger, const engine::Ref<engine::Collider>& other, std::string_view message) {
  const engine::Name name(message);
  constexpr auto kDontRequire = engine::SendMessageOptions::DontRequireReceiver;
  if (engine::Collider* collider = Live(other)) collider->gameObject()->SendMessageUpwards(name, kDontRequire);
  trigger.SendMessageUpwards(name, kDontRequire);
}

}  // namespace

void CharlieTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  Report(*gameObject(), other, level_messages::kOnCharlieTriggerEnter);
}

void CharlieTrigger::OnTriggerExit(engine::Ref<engine::Collider> other) {
  Report(*gameObject(), other, level_messages::kOnCharlieTriggerExit);
}

void RegisterCharlieTriggerClass() { engine::ClassDB::Class<CharlieTrigger, engine::Behaviour>("CharlieTrigger"); }

}  // namespace game
