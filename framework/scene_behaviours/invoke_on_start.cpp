/*
 * Start has the referenced invoker rebuild its invokers before firing it, so the order matters;
 * without an invoker it does nothing.
 */
#include "framework/scene_behaviours/invoke_on_start.h"

#include "engine/core/class_db.h"

namespace game {

void InvokeOnStart::Start() {
  InvokerComponent* invoker = startInvoker.Get();
  if (!invoker) return;
  invoker->invoker.ReinitialiseInvokers();
  invoker->Fire();
}

void RegisterInvokeOnStartClass() {
  engine::ClassDB::Class<InvokeOnStart, engine::Behaviour>("InvokeOnStart")
      .Field("startInvoker", &InvokeOnStart::startInvoker);
}

}  // namespace game
