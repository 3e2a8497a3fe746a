#pragma once

#include "engine/core/component.h"

namespace game {

// The start point of the hero's instant-shot tracers. The shooting keeps it at the gun's muzzle;
// while it is active (the hero runs) live tracers' starts follow it.
class BulletTracerAnchor final : public engine::Behaviour {
 public:
  bool achorActive = false;

  [[nodiscard]] bool AnchorActive() const { return achorActive; }
  void SetAnchorActive(bool active) { achorActive = active; }
};

}  // namespace game
