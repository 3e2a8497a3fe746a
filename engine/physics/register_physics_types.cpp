/*
 * Enters the physics enums, records and component classes in the class table under the string
 * names given here. The first call does the work and later ones return at once. The enums go in
 * first, ahead of records such as PhysicMaterial whose fields use them, and the component classes
 * follow through functions defined beside each class.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/core/class_db.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"

namespace engine {

void RegisterPhysicsTypes() {
  static bool done = false;
  if (done) return;
  // Set before any registration runs, so a call made from within one of them would return instead
  // of registering everything twice.
  done = true;
  ClassDB::Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                         {"Acceleration", ForceMode::Acceleration},
                                         {"Impulse", ForceMode::Impulse},
                                         {"VelocityChange", ForceMode::VelocityChange}});
  ClassDB::Enum<QueryTriggerInteraction>("QueryTriggerInteraction", {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                                                     {"Ignore", QueryTriggerInteraction::Ignore},
                                                                     {"Collide", QueryTriggerInteraction::Collide}});
  ClassDB::Enum<PhysicMaterialCombine>("PhysicMaterialCombine", {{"Average", PhysicMaterialCombine::Average},
                                                                 {"Minimum", PhysicMaterialCombine::Minimum},
                                                                 {"Multiply", PhysicMaterialCombine::Multiply},
                                                                 {"Maximum", PhysicMaterialCombine::Maximum}});
  // Each entry pairs a name with a member pointer, so a member added to the struct stays unknown
  // to the table until it gets its own entry here.
  ClassDB::Record<PhysicMaterial>("PhysicMaterial")
      .Field("friction", &PhysicMaterial::friction)
      .Field("bounciness", &PhysicMaterial::bounciness)
      .Field("frictionCombine", &PhysicMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicMaterial::bounceCombine);
  ClassDB::Record<RigidbodyConstraints>("RigidbodyConstraints")
      .Field("freezePositionX", &RigidbodyConstraints::freezePositionX)
      .Field("freezePositionY", &RigidbodyConstraints::freezePositionY)
      .Field("freezePositionZ", &RigidbodyConstraints::freezePositionZ)
      .Field("freezeRotationX", &RigidbodyConstraints::freezeRotationX)
      .Field("freezeRotationY", &RigidbodyConstraints::freezeRotationY)
      .Field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ);
  // The components first, so that the records' reference fields name registered classes.
  RegisterColliderClass();
  // SphereCollider names Collider as its base when it registers, so the base is entered ahead of
  // it.
  RegisterBoxColliderClass();
  RegisterSphereColliderClass();
  RegisterCapsuleColliderClass();
  RegisterRigidbodyClass();
  RegisterCollisionRecords();
}

}  // namespace engine
