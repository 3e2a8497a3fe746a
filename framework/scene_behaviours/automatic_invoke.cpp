/*
 * Ties four moments in a component's life to invoker events set in the scene, all through one
 * helper.
 */
#include "framework/scene_behaviours/automatic_invoke.h"

#include "engine/core/class_db.h"

namespace game {
namespace {

// An event left empty in the scene is simply skipped.
void FireIfSet(const engine::Ref<InvokerComponent>& event) {
  if (InvokerComponent* invoker = event.Get()) invoker->Fire();
}

}  // namespace

// Fired at creation, the event resolves its targets now, before the scene's post-load phases.
void AutomaticInvoke::Awake() { FireIfSet(onAwake); }
void AutomaticInvoke::Start() { FireIfSet(onStart); }
void AutomaticInvoke::OnEnabled() { FireIfSet(onEnabled); }
void AutomaticInvoke::OnDisabled() { FireIfSet(onDisabled); }

// OnEnabled and OnDisabled are registered because they are plain methods, called from outside by
// name; Awake and Start are overrides of the base class and need no entry.
void RegisterAutomaticInvokeClass() {
  engine::ClassDB::Class<AutomaticInvoke, engine::Behaviour>("AutomaticInvoke")
      .Field("onAwake", &AutomaticInvoke::onAwake)
      .Field("onStart", &AutomaticInvoke::onStart)
      .Field("onEnabled", &AutomaticInvoke::onEnabled)
      .Field("onDisabled", &AutomaticInvoke::onDisabled)
      .Method("OnEnabled", &AutomaticInvoke::OnEnabled)
      .Method("OnDisabled", &AutomaticInvoke::OnDisabled);
}

}  // namespace game
