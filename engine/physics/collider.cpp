/*
 * Ties a collider to the physics system and answers bounds and single-collider ray casts from its
 * current transform. Awake joins the system, enabling and disabling only notify it, and
 * destruction leaves it. Both queries place the scaled shape at the world pose themselves.
 */
#include "engine/physics/collider.h"

#include <optional>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera_math.h"

namespace engine {

Collider::~Collider() {
  if (system_ != nullptr) system_->Leave(*this);
}

void Collider::Awake() { gameObject()->world().GetOrAddSystem<PhysicsSystem>().Join(*this); }

// Queries must find a collider switched on in this frame.
void Collider::OnEnable() {
  if (system_ != nullptr) system_->NoteChanged(*this);
}

void Collider::OnDisable() {
  if (system_ != nullptr) system_->NoteChanged(*this);
}

Aabb Collider::bounds() const {
  const ColliderShape shape = WorldShape();
  const std::uint64_t version = transform()->worldVersion();
  // The shape is compared as well as the transform version, because code can write shape fields
  // without touching the transform.
  if (boundsKnown_ && version == boundsVersion_ && shape == boundsShape_) return bounds_;
  const Bounds b = detail::ShapeBounds(detail::PlaceShape(shape, WorldPose()));
  bounds_ = Aabb::FromMinMax(b.min, b.max);
  boundsShape_ = shape;
  boundsVersion_ = version;
  boundsKnown_ = true;
  return bounds_;
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(true); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const float length = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is rejected too, along with a zero direction, which
  // could not be normalized below.
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
  const std::optional<detail::CastHit> found = detail::Cast(detail::PlaceShape(WorldShape(), WorldPose()), ray.origin,
                                                            ray.direction / length, 0.0f, maxDistance);
  if (!found) return false;
  Rigidbody* body = attachedRigidbody();
  // Reached only on a hit; a miss leaves the caller's hit as it was.
  hit = RaycastHit{};
  hit.point = found->point;
  hit.normal = found->normal;
  hit.distance = found->distance;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = body;
  // With a body, the hit names the body's transform, which may be an ancestor of this collider's
  // object.
  hit.transform = body != nullptr ? body->transform() : transform();
  return true;
}

ColliderShape Collider::WorldShape() const { return ScaledShape(transform()->lossyScale()); }

Pose Collider::WorldPose() const { return Pose{transform()->position(), transform()->rotation()}; }

void RegisterColliderClass() {
  ClassDB::Class<Collider, Behaviour>("Collider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("material", &Collider::material);
}

}  // namespace engine
