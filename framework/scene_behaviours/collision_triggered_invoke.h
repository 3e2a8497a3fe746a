#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/invoker/invoker_component.h"

namespace game {

// Fires scene-configured events when any contact or trigger contact of its object begins, lasts
// (each physics step) or ends, while activated.
class CollisionTriggeredInvoke final : public engine::Behaviour {
 public:
  engine::Ref<InvokerComponent> onEnter;
  engine::Ref<InvokerComponent> onStay;
  engine::Ref<InvokerComponent> onExit;
  bool activated = true;

  void Activate(bool activate) { activated = activate; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

 private:
  void FireIfActivated(const engine::Ref<InvokerComponent>& event) const;
};

void RegisterCollisionTriggeredInvokeClass();

}  // namespace game
