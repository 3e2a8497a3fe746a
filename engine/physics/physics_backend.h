#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// The engine's physics world on Bullet: rigid bodies and colliders addressed by handles, stepped one
// fixed step at a time by the frame loop. Coordinates are Y up, left-handed, +Z forward; poses are
// plain vectors and quaternions. A handle of a destroyed object is logged and ignored by every
// call (getters answer a default).
//
// Step(dt) runs exactly one step of dt, in this order:
//  1. Pending moves and forces apply. A dynamic body is placed at its MovePosition/MoveRotation
//     target, then its velocity becomes
//       v = (v + (force / mass + acceleration + gravity) * dt + impulse / mass + velocityChange)
//           / (1 + drag * dt)
//     and its angular velocity likewise, with the world inverse inertia for torques and angular
//     impulses and with the angular drag. A kinematic body is placed at its target and takes the
//     velocity that carries it there over dt (zero when it has none). A sleeping body is left alone.
//  2. Bullet detects contacts at these poses, solves them and integrates: x += v * dt.
//  3. The contacts that this detection found become the step's events, read with Events() until
//     the next Step.
// A velocity write (SetVelocity) applies at once: an impulse followed by a velocity write in the
// same frame ends the next step at the written velocity plus impulse / mass (plus gravity * dt).
// Queries and bounds read the poses as they are at the time of the call.
//
// Which colliders touch: a pair of enabled colliders on different bodies (or one static) whose
// layers the matrix lets collide and that are not ignored, whose bodies detect collisions, and
//  - for a trigger contact (either collider a trigger): with a body on at least one side;
//    the overlap must be a true one (the surfaces cross);
//  - for a collision (both solid): with a dynamic body on at least one side, so kinematic bodies
//    collide only with dynamic ones; surfaces closer than kContactOffset count as touching.
// Static colliders (no body) never touch each other.
//
// Events: a pair touching this step and not the last gives Enter, one touching in both gives Stay,
// one touching the last step and not this one gives Exit, whatever ended it (moved apart, collider
// disabled or destroyed, layer or matrix changed, pair ignored, body made kinematic, collisions
// off). A destroyed collider's id still appears in its exit. Turning a collider off and on again
// between two steps ends nothing and begins nothing. Un-ignoring a touching pair begins a new
// contact. Order: all enters, then all stays, then all exits; inside each by the pair's collider
// creation sequence numbers (lower collider, then higher), the lower collider being side 0.
// Collision enters and stays carry up to four contact points each.
class PhysicsBackend {
 public:
  // Solid colliders closer than this are in contact (Bullet's contact breaking threshold).
  static constexpr float kContactOffset = 0.02f;

  PhysicsBackend();
  ~PhysicsBackend();
  PhysicsBackend(const PhysicsBackend&) = delete;
  PhysicsBackend& operator=(const PhysicsBackend&) = delete;

  // World.
  void SetGravity(glm::vec3 gravity);
  [[nodiscard]] glm::vec3 Gravity() const;
  // A dt that is not a positive number is logged and runs nothing.
  void Step(float dt);
  [[nodiscard]] std::span<const ContactEvent> Events() const;
  [[nodiscard]] std::span<const ContactPointData> ContactPoints(const ContactEvent& event) const;

  // Layers and ignored pairs. Both gate contacts and triggers only; queries have their own masks.
  // The matrix is symmetric and starts all on. Layers outside 0-31 are logged and ignored.
  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;
  void IgnorePair(ColliderId a, ColliderId b, bool ignore = true);
  [[nodiscard]] bool IsPairIgnored(ColliderId a, ColliderId b) const;

  // Bodies. The centre of mass is the body's position; its inertia comes from its solid colliders
  // (mass shared by volume, diagonal about the body's axes). Destroying a body leaves its colliders
  // where they are, as static colliders.
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId body);
  [[nodiscard]] bool HasBody(BodyId body) const;
  [[nodiscard]] std::uint64_t BodyUser(BodyId body) const;

  [[nodiscard]] Pose BodyPose(BodyId body) const;
  // Sets the pose at once: no velocity comes of it, pending moves are dropped, the body wakes.
  void Teleport(BodyId body, const Pose& pose);
  // Targets for the next step: a kinematic body moves there with the velocity that takes it there,
  // a dynamic body is placed there keeping its velocity.
  void MovePosition(BodyId body, glm::vec3 position);
  void MoveRotation(BodyId body, const glm::quat& rotation);
  // A kinematic body is placed at the pose at once (queries and bounds see it there), and the next
  // step gives it the velocity that carried it from its pose at the end of the last step: what a
  // body that follows a transform moved by animation or code needs. A dynamic body is teleported.
  void SetKinematicPose(BodyId body, const Pose& pose);

  // A kinematic body's velocities come from its moves; writing them does nothing.
  [[nodiscard]] glm::vec3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, glm::vec3 velocity);
  [[nodiscard]] glm::vec3 AngularVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, glm::vec3 angularVelocity);

  [[nodiscard]] float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  [[nodiscard]] float Drag(BodyId body) const;
  void SetDrag(BodyId body, float drag);
  [[nodiscard]] float AngularDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float angularDrag);
  [[nodiscard]] bool UsesGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool useGravity);
  // Switching either way stops the body (both velocities zero) and drops pending forces.
  [[nodiscard]] bool IsKinematic(BodyId body) const;
  void SetKinematic(BodyId body, bool kinematic);
  // Off: the body's colliders take part in no contact or trigger; queries still find them.
  [[nodiscard]] bool DetectsCollisions(BodyId body) const;
  void SetDetectCollisions(BodyId body, bool detect);
  // Frozen axes (of the world) keep a dynamic body's velocity along them, or its angular velocity
  // about them, at 0 from the next step on; contacts push and turn it along the free axes only.
  [[nodiscard]] RigidbodyConstraints Constraints(BodyId body) const;
  void SetConstraints(BodyId body, const RigidbodyConstraints& constraints);

  // A dynamic body whose linear and angular speeds stay below sqrt(2 * threshold) for two seconds of
  // steps falls asleep (so does its group of touching bodies); a threshold of 0 never does. A
  // sleeping body does not move, keeps its contacts and wakes when touched by a moving body, pushed,
  // moved or given a velocity.
  [[nodiscard]] float SleepThreshold(BodyId body) const;
  void SetSleepThreshold(BodyId body, float threshold);
  // Stops the body and puts it to sleep at once; pending forces are dropped.
  void Sleep(BodyId body);
  void WakeUp(BodyId body);
  [[nodiscard]] bool IsSleeping(BodyId body) const;

  // Forces collect and apply at the next step (see Step). Each wakes the body; kinematic bodies
  // ignore them. Relative forms take the vector in the body's axes as it is at the call.
  void AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // The force plus the torque (position - centre of mass) x force, both in the given mode.
  void AddForceAtPosition(BodyId body, glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  // Pushes the body's centre of mass away from the centre lowered by upwardsModifier, with
  // force * (1 - distance / radius), distance taken from the (unlowered) centre to the centre of
  // mass; nothing at or beyond the radius, the full force everywhere for a radius of 0. A body at
  // the lowered centre is pushed straight up. No torque.
  void AddExplosionForce(BodyId body, float force, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Colliders. A collider on a body sits at its pose relative to the body; a static one at its
  // pose in the world. Each has a creation sequence number, which orders ties in queries and events.
  ColliderId CreateCollider(const ColliderDesc& desc);
  void DestroyCollider(ColliderId collider);
  [[nodiscard]] bool HasCollider(ColliderId collider) const;
  [[nodiscard]] std::uint64_t ColliderSequence(ColliderId collider) const;
  [[nodiscard]] std::uint64_t ColliderUser(ColliderId collider) const;

  // Moves a collider onto a body (from another body or from the world) at a pose relative to it.
  void AttachCollider(ColliderId collider, BodyId body, const Pose& localPose);
  // Leaves the collider where it is in the world, as a static collider.
  void DetachCollider(ColliderId collider);
  [[nodiscard]] BodyId ColliderBody(ColliderId collider) const;

  // The pose relative to the collider's body, or in the world for a static collider.
  [[nodiscard]] Pose ColliderPose(ColliderId collider) const;
  void SetColliderPose(ColliderId collider, const Pose& pose);
  [[nodiscard]] Pose ColliderWorldPose(ColliderId collider) const;
  // The exact box around the shape at its current world pose (disabled colliders too).
  [[nodiscard]] Bounds ColliderBounds(ColliderId collider) const;

  [[nodiscard]] ColliderShape Shape(ColliderId collider) const;
  void SetShape(ColliderId collider, const ColliderShape& shape);
  [[nodiscard]] bool IsTrigger(ColliderId collider) const;
  void SetTrigger(ColliderId collider, bool trigger);
  [[nodiscard]] bool IsColliderEnabled(ColliderId collider) const;
  void SetColliderEnabled(ColliderId collider, bool enabled);
  [[nodiscard]] int ColliderLayer(ColliderId collider) const;
  void SetColliderLayer(ColliderId collider, int layer);
  // The surface contacts of the collider combine (PhysicMaterialCombine); a change applies to the
  // pairs touching it from the next step. Values out of range are logged and mended.
  [[nodiscard]] PhysicMaterial ColliderMaterial(ColliderId collider) const;
  void SetColliderMaterial(ColliderId collider, const PhysicMaterial& material);

  // Queries. The direction need not be unit length; a zero direction finds nothing. Disabled
  // colliders are never found. All-hits queries answer nearest first, ties in creation order;
  // first-hit queries answer the first of that order. A ray that starts inside a collider does not
  // find it; a sphere that overlaps a collider at the start finds it at distance 0, at the origin,
  // with the normal against the direction. A sphere cast of radius 0 is a ray cast.
  [[nodiscard]] std::optional<QueryHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance = kInfiniteDistance, QueryFilter filter = {}) const;
  [[nodiscard]] std::vector<QueryHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance = kInfiniteDistance, QueryFilter filter = {}) const;
  [[nodiscard]] std::optional<QueryHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance = kInfiniteDistance,
                                                   QueryFilter filter = {}) const;
  [[nodiscard]] std::vector<QueryHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance = kInfiniteDistance,
                                                    QueryFilter filter = {}) const;
  // The colliders that strictly overlap the sphere, in creation order.
  [[nodiscard]] std::vector<ColliderId> OverlapSphere(glm::vec3 centre, float radius, QueryFilter filter = {}) const;
  // The same queries filling a caller's vector (cleared first), for callers that keep one.
  void RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, QueryFilter filter,
                  std::vector<QueryHit>& hits) const;
  void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, QueryFilter filter,
                     std::vector<QueryHit>& hits) const;
  void OverlapSphere(glm::vec3 centre, float radius, QueryFilter filter, std::vector<ColliderId>& colliders) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
