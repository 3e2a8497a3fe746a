#pragma once

#include "engine/core/component.h"

namespace game {

// The hero-time power-up of a scene. So far what other subsystems read of it: the scene's
// instance and whether hero time is running, and the reset of its active flag.
class HeroTime final : public engine::Behaviour {
 public:
  bool heroTimeActive = false;

  // The scene's power-up, set when it is created; null when there is none.
  [[nodiscard]] static HeroTime* instance();

  void ResetPowerUp() { heroTimeActive = false; }

  void Awake() override;
};

void RegisterHeroTimeClass();

}  // namespace game
