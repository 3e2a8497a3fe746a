#pragma once

#include "engine/core/component.h"

namespace game {

// Puts its object's rigid body to sleep in its first frame, then switches itself off.
class SleepOnStart final : public engine::Behaviour {
 public:
  void Start() override;
};

void RegisterSleepOnStartClass();

}  // namespace game
