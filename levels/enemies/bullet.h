#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace game {

class PlayerMovement;

// What an enemy fires: launched at an aim point, led by the target's velocity.
class Bullet : public engine::Behaviour {
 public:
  [[nodiscard]] virtual float GetSpeed() = 0;
  virtual void ShootAt(engine::Vector3 targetPosition, engine::Vector3 targetVelocity,
                       engine::Ref<PlayerMovement> playerMovement) = 0;
};

void RegisterBulletClass();

}  // namespace game
