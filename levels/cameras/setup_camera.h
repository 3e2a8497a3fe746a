#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Points the position follower on its object at the object of a unique tag when created.
class SetupCamera final : public engine::Behaviour {
 public:
  std::string followObjectTag = "HeroModel";

  void Awake() override;
};

void RegisterSetupCameraClass();

}  // namespace game
