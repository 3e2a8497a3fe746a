#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/utilities/live.h"

namespace game::zone_contacts {

// The object of the other side of a trigger or collision hook, or none once it is gone.
[[nodiscard]] inline engine::GameObject* ObjectOf(const engine::Ref<engine::Collider>& other) {
  engine::Collider* collider = Live(other);
  return collider ? collider->gameObject() : nullptr;
}
[[nodiscard]] inline engine::GameObject* ObjectOf(const engine::Collision& collision) {
  return ObjectOf(collision.collider);
}

// What a zone tells whatever reaches or leaves it: the message goes to the other object and its
// parents, and nobody has to answer.
inline void TellUpwards(engine::GameObject* other, std::string_view message, const engine::Value& argument) {
  if (other)
    other->SendMessageUpwards(engine::Name(message), argument, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game::zone_contacts
