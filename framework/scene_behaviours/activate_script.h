#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Enables another component when an event or animation event calls it.
class ActivateScript final : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> activateMe;

  void ActivateAttachedScript();
};

void RegisterActivateScriptClass();

}  // namespace game
