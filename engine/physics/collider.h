#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/aabb.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
struct Ray;
struct RaycastHit;

// The base of the box, sphere and capsule colliders: a solid or trigger volume on a game object.
// A collider is in the simulation while it is enabled and its object is active. Game code only sets
// fields and transforms: the physics system takes the state of every collider (enabled, active,
// destroyed, shape, trigger flag, layer, surface, transform, attached body) at each physics step, so a
// change counts for contacts from the next step (a contact it ends reports its exit then). Queries see
// moves, scale, re-parenting, enabling, activity, destruction, layer and trigger flag at once; the
// shape fields written by code count from the next step or Physics::SyncTransforms. Sizes are in the
// object's own units, scaled by its transform's lossy scale.
//
// A collider belongs to the Rigidbody on its object or its nearest ancestor (a collider on a child of
// a body's object makes that body compound); one with no body is static and follows its transform.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger = false;
  // The surface solid contacts meet: friction and bounciness, combined with the other collider's.
  PhysicMaterial material;

  // The world box around the shape, from the current transforms: the same for disabled and inactive
  // colliders. Kept until the transform or the shape changes.
  [[nodiscard]] Aabb bounds() const;
  // The Rigidbody on this object or the nearest ancestor (inactive ones included), or null.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // Casts the ray against this collider alone, as it is now, whatever its state. A ray that starts
  // inside the collider misses it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // The shape in world units for a transform of this lossy scale, centre offset included.
  [[nodiscard]] virtual ColliderShape ScaledShape(const Vector3& scale) const = 0;

 private:
  friend class PhysicsSystem;
  [[nodiscard]] ColliderShape WorldShape() const;
  [[nodiscard]] Pose WorldPose() const;

  PhysicsSystem* system_ = nullptr;  // not owning; set while the system lists this collider
  std::uint32_t slot_ = 0;           // the system's record of it
  // The last bounds() answer and what it was made from.
  mutable Aabb bounds_;
  mutable ColliderShape boundsShape_;
  mutable std::uint64_t boundsVersion_ = 0;
  mutable bool boundsKnown_ = false;
};

}  // namespace engine
