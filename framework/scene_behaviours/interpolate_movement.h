#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Smooths a rigid body's visual between physics steps: after each step the visual is set back by
// the step just taken and catches up over the frames until the next one.
class InterpolateMovement final : public engine::Behaviour {
 public:
  // Scene data.
  // The visual to smooth; defaults to the own transform.
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Rigidbody> rigidbodyNode;

  // The target's offset right after a physics step.
  engine::Vector3 localPositionBlend{0.0f};

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
};

void RegisterInterpolateMovementClass();

}  // namespace game
