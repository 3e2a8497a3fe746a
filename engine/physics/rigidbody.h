#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;

// A rigid body: the colliders on its object and on its descendants (down to the next body) move
// with it. It is in the simulation while its object is active; its enabled flag changes nothing.
//
// Dynamic bodies are moved by the simulation, which writes their pose to the transform after each
// physics step; a transform moved by code in between teleports the body there at the next step or
// query. Kinematic bodies follow their transforms (moved by animation or code) at every step, with
// the velocity that carries them there, and report contacts with dynamic bodies and triggers only.
//
// The fields take effect at the next step, or at once when a method below needs them (a velocity
// write just after `isKinematic = false` finds the body dynamic). Forces collect and apply at the
// next step; a velocity write applies at once. The centre of mass is the body's position.
class Rigidbody final : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Off: the body's colliders take part in no contact or trigger; queries still find them.
  bool detectCollisions = true;
  // Kinetic energy per unit of mass below which the body may fall asleep; 0 never sleeps by itself.
  float sleepThreshold = 0.005f;
  // Axes of the world along which the simulation does not move the body, and about which it does
  // not turn it: an upright runner freezes its rotation about x and z. Teleports still move it.
  RigidbodyConstraints constraints;

  // World units per second. Writes before the body is in the simulation apply when it enters it.
  [[nodiscard]] Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  [[nodiscard]] Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& angularVelocity);

  // The pose as the transform has it. Setting one teleports the body and its transform at once.
  [[nodiscard]] Vector3 position() const;
  void SetPosition(const Vector3& position);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  // Moves the body there during the next step: a kinematic body with the velocity that takes it
  // there, a dynamic one keeping its velocity. The transform follows after the step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position` lowered by `upwardsModifier`, with the force falling
  // linearly from full at the position to nothing at `radius` (full everywhere for a radius of 0).
  // Nothing shields a body: that is the caller's test.
  void AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Stops the body and puts it to sleep at once; it wakes when touched by a moving body, pushed,
  // moved or given a velocity.
  void Sleep();
  void WakeUp();
  [[nodiscard]] bool IsSleeping() const;

  void Awake() override;

 private:
  friend class PhysicsSystem;
  // The body in the simulation after its fields, state and transform are handed over, or unset when
  // it is not in the simulation.
  [[nodiscard]] BodyId Prepare();
  [[nodiscard]] BodyId Current() const;

  PhysicsSystem* system_ = nullptr;  // not owning; set while the system lists this body
  std::uint32_t slot_ = 0;           // the system's record of it
  // Velocities written while the body is out of the simulation, for when it enters it.
  Vector3 pendingVelocity_{0.0f};
  Vector3 pendingAngularVelocity_{0.0f};
};

}  // namespace engine
