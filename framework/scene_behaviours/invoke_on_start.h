#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/invoker/invoker_component.h"

namespace game {

// Fires a scene-configured event in its first frame, with its targets and arguments resolved anew.
class InvokeOnStart final : public engine::Behaviour {
 public:
  engine::Ref<InvokerComponent> startInvoker;

  void Start() override;
};

void RegisterInvokeOnStartClass();

}  // namespace game
