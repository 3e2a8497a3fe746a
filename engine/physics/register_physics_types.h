#pragma once

namespace engine {

// Registers the physics area's components, records and enums with the class table. Idempotent;
// called through RegisterEngineTypes.
void RegisterPhysicsTypes();

// One per class, each defined at the bottom of its class's source.
void RegisterBoxColliderClass();
void RegisterCapsuleColliderClass();
void RegisterColliderClass();
void RegisterCollisionRecords();
void RegisterRigidbodyClass();
void RegisterSphereColliderClass();

}  // namespace engine
