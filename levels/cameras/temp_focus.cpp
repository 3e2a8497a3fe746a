/*
 * Lends a camera node to a multi-object follower for a limited time. StartTempFocus turns the
 * follower on, writes its objects and offset, and schedules FocusOff by name. FocusOff turns the
 * follower off and starts the return blend, whose handle the next focus uses to stop it.
 */
#include "levels/cameras/temp_focus.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"
#include "levels/level_objects/blend_position.h"

namespace game {

void TempFocus::Awake() {
  if (!follow.Get()) follow = engine::Ref<FollowXYZs>(GetComponent<FollowXYZs>());
}

void TempFocus::Start() {
  if (FollowXYZs* follower = Live(follow)) follower->SetEnabled(false);
}

void TempFocus::StartTempFocus(float totalTime, float newBlendTime,
                               std::span<const engine::Ref<engine::GameObject>> focusOn) {
  // An end still pending from an earlier focus would cut this one short.
  CancelInvoke("FocusOff");
  // A return still gliding would fight the follower for the node.
  if (returnBlend_.IsRunning()) StopCoroutine(returnBlend_);
  blendTime = newBlendTime;
  engine::Transform* node = transform();
  if (!originalParent.Get()) originalParent = engine::Ref<engine::Transform>(node->parent());
  if (FollowXYZs* follower = Live(follow)) {
    follower->SetEnabled(true);
    follower->followObjects.assign(focusOn.begin(), focusOn.end());
    // A node at z = -20 whose objects average z = 0 gets an offset of -17.
    const float depth = (node->position().z - follower->GetAveragePosition().z) * 0.85f;
    follower->SetOffset(engine::Vector3(0.0f, 0.0f, depth));
  }
  // A total of 5 s with a 1 s blend follows for 3 s; a total under two blends gives 0, not a
  // negative delay.
  Invoke("FocusOff", std::max(0.0f, totalTime - 2.0f * blendTime));
}

void TempFocus::FocusOff() {
  if (FollowXYZs* follower = Live(follow)) follower->SetEnabled(false);
  returnBlend_ = StartCoroutine(BlendPosition::BlendNodeToTargetLocal(
      engine::Ref<engine::Transform>(transform()), engine::Vector3(0.0f), glm::identity<engine::Quaternion>(), blendTime));
}

void RegisterTempFocusClass() {
  engine::ClassDB::Class<TempFocus, engine::Behaviour>("TempFocus")
      .Field("originalParent", &TempFocus::originalParent)
      .Field("blendTime", &TempFocus::blendTime)
      .Field("follow", &TempFocus::follow)
      .Method("FocusOff", &TempFocus::FocusOff);
}

}  // namespace game
