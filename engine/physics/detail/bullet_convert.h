/*
 * Converts vectors, quaternions and poses between glm and Bullet, component by component and
 * without changing axes or units.
 */
#pragma once

// Included only by the backend's sources: Bullet stays out of the public headers.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_types.h"

namespace engine::detail {

inline btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 FromBullet(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// Bullet's constructor takes w last and glm's takes it first, so the arguments cannot be passed in
// the same order.
inline btQuaternion ToBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat FromBullet(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline Pose FromBullet(const btTransform& transform) {
  // Bullet keeps the rotation as a matrix, so a round trip may return the negated quaternion,
  // which is the same rotation.
  return Pose{FromBullet(transform.getOrigin()), FromBullet(transform.getRotation())};
}

}  // namespace engine::detail
