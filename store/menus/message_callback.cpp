/*
 * Runs the action stored in a popup's callback slot, and registers FireCallback by name.
 */
#include "store/menus/message_callback.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"

namespace game {

void MessageCallback::FireCallback() {
  if (!callback) {
    engine::Log::Error("MessageCallback.FireCallback() callback action is null.");
    return;
  }
  // A copy: the callback may store another.
  const std::function<void()> run = callback;
  // Assigning to callback during this call would otherwise destroy the very function that is
  // running.
  run();
}

void RegisterMessageCallbackClass() {
  engine::ClassDB::Class<MessageCallback, engine::Behaviour>("MessageCallback")
      .Method("FireCallback", &MessageCallback::FireCallback);
}

}  // namespace game
