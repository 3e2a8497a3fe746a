/*
 * Ties one invoker to scene life. Awake() registers OnPostLoad() with the initialisation
 * controller, which makes the invoker ready for Fire(), and OnDestroy() removes that registration.
 */
#include "framework/invoker/invoker_component.h"

#include "engine/core/class_db.h"
#include "framework/startup/initialisation_controller.h"

namespace game {

void InvokerComponent::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &InvokerComponent::OnPostLoad);
}

void InvokerComponent::OnDestroy() {
  // Must name the same object and method as Awake(), so that the controller keeps no entry for a
  // destroyed component.
  InitialisationController::UnregisterPostLoadMessageObject(this, &InvokerComponent::OnPostLoad);
}

void InvokerComponent::OnPostLoad() { invoker.InitialiseInvokers(); }

void InvokerComponent::Fire() { invoker.Fire(false); }

void InvokerComponent::FireDebug(bool debugEvent) { invoker.Fire(debugEvent); }

void RegisterInvokerComponentClass() {
  engine::ClassDB::Class<InvokerComponent, engine::Behaviour>("InvokerComponent")
      .Field("invoker", &InvokerComponent::invoker)
      .Method("Fire", &InvokerComponent::Fire)
      .Method("FireDebug", &InvokerComponent::FireDebug)
      .Method("OnPostLoad", &InvokerComponent::OnPostLoad);
}

}  // namespace game
