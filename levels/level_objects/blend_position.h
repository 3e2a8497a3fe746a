#pragma once

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}

namespace game {

// Routines that glide a transform from wherever it is to a target pose, linearly in game time:
// they slow down in slow motion and stand still at time scale 0. The caller starts one on a
// component of its own; each step waits one frame, and the routine ends one frame after the pose
// reached the target, when the subject is gone, or when its component stops it. A time of 0 or
// less sets the target in the starting call.
class BlendPosition {
 public:
  BlendPosition() = delete;

  [[nodiscard]] static engine::Routine BlendNodeToTargetLocalPosition(engine::Ref<engine::Transform> subject,
                                                                      engine::Vector3 targetPositon, float time);
  [[nodiscard]] static engine::Routine BlendNodeToTargetLocal(engine::Ref<engine::Transform> subject,
                                                              engine::Vector3 targetPositon,
                                                              engine::Quaternion targetRotation, float time);
  [[nodiscard]] static engine::Routine BlendNodeToTargetWorld(engine::Ref<engine::Transform> subject,
                                                              engine::Vector3 targetPositon,
                                                              engine::Quaternion targetRotation, float time);
};

}  // namespace game
