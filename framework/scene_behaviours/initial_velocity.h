#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace game {

// A start velocity for thrown or falling rigid bodies, given in the first frame or on "OnKill",
// with optional random spread per axis and a skew that pushes pieces seen off centre back towards
// the middle of the screen.
class InitialVelocity final : public engine::Behaviour {
 public:
  enum class SetVelocityWhen : std::int32_t { Start = 0, OnKill = 1 };

  // Scene data.
  SetVelocityWhen setVelocityWhen = SetVelocityWhen::Start;
  // Defaults to the own rigid body.
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  engine::Vector3 initialLinearVelocity{0.0f};
  engine::Vector3 additionalRandomLinearVelocity{0.0f};
  engine::Vector3 initialAngularVelocity{0.0f};
  bool useInitialAngle = true;
  // Add to the body's velocity instead of replacing it.
  bool additionalVelocity = false;
  engine::Vector3 initialAngle{0.0f};  // Euler degrees
  // Three flags: an axis counts as set at 0.5 or more.
  engine::Vector3 randomAxis{0.0f};
  bool skewRandomAxisIntoCenter = false;
  engine::Ref<engine::Camera> cam;

  // Nothing without a rigid body.
  void SetVelocity();
  // The bool argument of the message is not used.
  void OnKill();

  // Also run again by the pool's "Start" on reuse.
  void Start() override;
};

void RegisterInitialVelocityClass();

}  // namespace game
