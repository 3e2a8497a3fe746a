/*
 * Hides the jumps of a body that moves only in physics steps by shifting its visual. FixedUpdate
 * stores the backward offset of one step in localPositionBlend, and Update fades it to zero as
 * frame time runs towards the next step.
 */
#include "framework/scene_behaviours/interpolate_movement.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"

namespace game {

void InterpolateMovement::Awake() {
  if (!Live(target)) target = engine::Ref<engine::Transform>(transform());
}

void InterpolateMovement::FixedUpdate() {
  const engine::Transform* visual = Live(target);
  const engine::Rigidbody* body = Live(rigidbodyNode);
  if (!visual || !body) return;
  // At speed 5 and a step of 0.02 the offset is 0.1 long, against the motion.
  localPositionBlend = visual->InverseTransformDirection(-body->velocity()) * engine::Time::fixedDeltaTime();
}

void InterpolateMovement::Update() {
  engine::Transform* visual = Live(target);
  if (!visual) return;
  const float step = engine::Time::fixedDeltaTime();
  const float t = step > 0.0f ? std::clamp((engine::Time::time() - engine::Time::fixedTime()) / step, 0.0f, 1.0f)
                              : 1.0f;
  // Halfway through the step t is 0.5, so half of the offset is left. The local position is
  // overwritten, so the visual always settles at its parent's origin; a step length of zero gives
  // t = 1 and no offset.
  visual->SetLocalPosition(localPositionBlend * (1.0f - t));
}

void RegisterInterpolateMovementClass() {
  engine::ClassDB::Class<InterpolateMovement, engine::Behaviour>("InterpolateMovement")
      .Field("target", &InterpolateMovement::target)
      .Field("rigidbodyNode", &InterpolateMovement::rigidbodyNode)
      .Field("localPositionBlend", &InterpolateMovement::localPositionBlend);
}

}  // namespace game
