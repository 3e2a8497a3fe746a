#pragma once

#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a collision, seen from the collider whose hook gets it.
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};     // from the other collider towards this one
  float separation = 0.0f;  // negative while the surfaces overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// What OnCollisionEnter, Stay and Exit hand a component, seen from its side of the contact. The
// references name the other side; each reads null once its object is freed but still compares by
// identity, so an exit whose other collider was destroyed still tells which one it was.
struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<Rigidbody> rigidbody;    // the body the other collider belonged to, or none
  Ref<GameObject> gameObject;  // that body's object, or the other collider's when it has no body
  Ref<Transform> transform;    // the transform of gameObject
  // The other body's velocity minus this one's as the step began (a static side is at rest): a
  // body landing on the floor sees it point up.
  Vector3 relativeVelocity{0.0f};
  // Enters and stays carry the step's points (up to four); exits none.
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
