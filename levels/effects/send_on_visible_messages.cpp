/*
 * Passes the two visibility callbacks on as messages of the same names, through one shared helper.
 */
#include "levels/effects/send_on_visible_messages.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

const engine::Name kOnBecameVisible("OnBecameVisible");
const engine::Name kOnBecameInvisible("OnBecameInvisible");

// An unset or destroyed target is skipped. A target without a handler is accepted too, so it may
// react to just one of the two messages.
void Relay(const engine::Ref<engine::GameObject>& target, engine::Name message) {
  if (engine::GameObject* to = Live(target)) to->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void SendOnVisibleMessages::OnBecameVisible() { Relay(target, kOnBecameVisible); }

void SendOnVisibleMessages::OnBecameInvisible() { Relay(target, kOnBecameInvisible); }

void RegisterSendOnVisibleMessagesClass() {
  engine::ClassDB::Class<SendOnVisibleMessages, engine::Behaviour>("SendOnVisibleMessages")
      .Field("target", &SendOnVisibleMessages::target);
}

}  // namespace game
