/*
 * Rewrites the whole rotation in each LateUpdate from upVector alone.
 */
#include "framework/scene_behaviours/fixed_up_vector.h"

#include "engine/core/class_db.h"
#include "engine/core/transform.h"

namespace game {

void FixedUpVector::LateUpdate() {
  // The default (0, 1, 0) gives no turn; (1, 0, 0) gives a quarter turn about z.
  transform()->SetRotation(engine::FromToRotation(engine::Vector3(0.0f, 1.0f, 0.0f), upVector));
}

void RegisterFixedUpVectorClass() {
  engine::ClassDB::Class<FixedUpVector, engine::Behaviour>("FixedUpVector").Field("upVector", &FixedUpVector::upVector);
}

}  // namespace game
