#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/invoker/invoker_component.h"

namespace game {

// Fires scene-configured events when it is created and in its first frame; OnEnabled and
// OnDisabled fire theirs only when something calls them (the engine's enable and disable do not).
class AutomaticInvoke final : public engine::Behaviour {
 public:
  engine::Ref<InvokerComponent> onAwake;
  engine::Ref<InvokerComponent> onStart;
  engine::Ref<InvokerComponent> onEnabled;
  engine::Ref<InvokerComponent> onDisabled;

  void OnEnabled();
  void OnDisabled();

  void Awake() override;
  void Start() override;
};

void RegisterAutomaticInvokeClass();

}  // namespace game
