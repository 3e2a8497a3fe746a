#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/scene_behaviours/follow_xyzs.h"

namespace engine {
class Transform;
}

namespace game {

// A node of the camera rig that, for a dramatic moment, follows the average position of a few
// objects (keeping 85 % of its depth distance to them) and then glides back to its parent's origin.
// Its multi-object follower must come before it on the object, so that the follower's own first
// frame (which measures an offset) has run when a focus writes the offset.
class TempFocus final : public engine::Behaviour {
 public:
  // The node's parent at the first focus; recorded once.
  engine::Ref<engine::Transform> originalParent;
  // The return blend of the current focus, in seconds.
  float blendTime = 0.0f;
  // The follower on the same object; taken from it when created if not set.
  engine::Ref<FollowXYZs> follow;

  // Frames the objects for totalTime − 2 × blendTime seconds of game time, then `FocusOff`. A new
  // focus replaces the objects and the offset and restarts the timer.
  void StartTempFocus(float totalTime, float blendTime, std::span<const engine::Ref<engine::GameObject>> focusOn);
  // Stops following and blends the node back to its parent's origin over `blendTime`.
  void FocusOff();

  void Awake() override;
  void Start() override;

 private:
  engine::RoutineHandle returnBlend_;
};

void RegisterTempFocusClass();

}  // namespace game
