#pragma once

#include "engine/core/component.h"
#include "framework/invoker/invoker.h"

namespace game {

// One scene-configured event as a component of its own. Its listeners are resolved at every
// post-load phase 1 of its life, so a persistent one finds targets of each new scene by tag.
class InvokerComponent final : public engine::Behaviour {
 public:
  // Scene data.
  Invoker invoker;

  void Fire();
  // Fires with `debugEvent` forcing the diagnostic log lines.
  void FireDebug(bool debugEvent);
  void OnPostLoad();

  void Awake() override;
  void OnDestroy() override;
};

void RegisterInvokerComponentClass();

}  // namespace game
