/*
 * Passes a body component's calls on to the physics backend, through the PhysicsSystem that the
 * component joins in Awake. Calls that change the body go through Prepare, which brings the
 * simulation up to date with the component, while reads of its motion use Current, which only
 * looks the handle up. An unset handle means the body is out of the simulation: velocities then
 * wait in the pending members, poses go to the transform alone, and moves, forces and sleep calls
 * do nothing.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_physics_types.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // A body that never joined has a null system_ and nothing to leave; a listed one has to come off
  // the system's list before its memory goes.
  if (system_ != nullptr) system_->Leave(*this);
}

// Until this has run, system_ is null and both Prepare and Current give an unset id.
void Rigidbody::Awake() { gameObject()->world().GetOrAddSystem<PhysicsSystem>().Join(*this); }

BodyId Rigidbody::Prepare() { return system_ != nullptr ? system_->PrepareBody(*this) : BodyId{}; }

BodyId Rigidbody::Current() const { return system_ != nullptr ? system_->BodyOf(*this) : BodyId{}; }

Vector3 Rigidbody::velocity() const {
  const BodyId id = Current();
  // A set id can only have come through system_, so the pointer needs no check of its own here;
  // the same holds wherever IsSet is tested below.
  return id.IsSet() ? system_->backend().Velocity(id) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  const BodyId id = Prepare();
  if (id.IsSet()) {
    system_->backend().SetVelocity(id, velocity);
  } else {
    // The last write wins: setting 3 and then 5 before the body enters leaves 5 pending, and
    // velocity() reads that back.
    pendingVelocity_ = velocity;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  const BodyId id = Current();
  return id.IsSet() ? system_->backend().AngularVelocity(id) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  const BodyId id = Prepare();
  if (id.IsSet()) {
    system_->backend().SetAngularVelocity(id, angularVelocity);
  } else {
    pendingAngularVelocity_ = angularVelocity;
  }
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(const Vector3& position) {
  // Prepare hands over the transform as it stands, so it runs before the new position is written;
  // Teleport then takes the body to the new one.
  const BodyId id = Prepare();
  transform()->SetPosition(position);
  if (id.IsSet()) system_->Teleport(*this);
}

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetRotation(const Quaternion& rotation) {
  const BodyId id = Prepare();
  transform()->SetRotation(rotation);
  if (id.IsSet()) system_->Teleport(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
  const BodyId id = Prepare();
  // Out of the simulation the request is dropped, not kept for later, and the transform stays as
  // it was.
  if (!id.IsSet()) return;
  system_->backend().MovePosition(id, position);
  system_->NoteMove(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  const BodyId id = Prepare();
  if (!id.IsSet()) return;
  system_->backend().MoveRotation(id, rotation);
  system_->NoteMove(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // A force is not stored the way a velocity is: one added before the body enters the simulation
  // is lost.
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().AddForce(id, force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().AddRelativeForce(id, force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().AddTorque(id, torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().AddRelativeTorque(id, torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().AddForceAtPosition(id, force, position, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (const BodyId id = Prepare(); id.IsSet()) {
    system_->backend().AddExplosionForce(id, explosionForce, position, radius, upwardsModifier, mode);
  }
}

void Rigidbody::Sleep() {
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().Sleep(id);
}

void Rigidbody::WakeUp() {
  if (const BodyId id = Prepare(); id.IsSet()) system_->backend().WakeUp(id);
}

bool Rigidbody::IsSleeping() const {
  const BodyId id = Current();
  // A body out of the simulation counts as awake.
  return id.IsSet() && system_->backend().IsSleeping(id);
}

void RegisterRigidbodyClass() {
  // Of the methods only Sleep and WakeUp are entered, and the pending velocities are not among the
  // fields.
  ClassDB::Class<Rigidbody, Behaviour>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("detectCollisions", &Rigidbody::detectCollisions)
      .Field("sleepThreshold", &Rigidbody::sleepThreshold)
      .Field("constraints", &Rigidbody::constraints)
      .Method("Sleep", &Rigidbody::Sleep)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
