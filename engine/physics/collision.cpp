/*
 * Describes the contact data given to collision hooks to the class table, so that its fields can
 * be reached by name.
 */
#include "engine/physics/collision.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterCollisionRecords() {
  ClassDB::Record<ContactPoint>("ContactPoint")
      .Field("point", &ContactPoint::point)
      .Field("normal", &ContactPoint::normal)
      .Field("separation", &ContactPoint::separation)
      .Field("thisCollider", &ContactPoint::thisCollider)
      .Field("otherCollider", &ContactPoint::otherCollider);
  // The contacts field is a list of the ContactPoint record registered just above. A field added
  // to either struct needs its own entry here.
  ClassDB::Record<Collision>("Collision")
      .Field("collider", &Collision::collider)
      .Field("rigidbody", &Collision::rigidbody)
      .Field("gameObject", &Collision::gameObject)
      .Field("transform", &Collision::transform)
      .Field("relativeVelocity", &Collision::relativeVelocity)
      .Field("contacts", &Collision::contacts);
}

}  // namespace engine
