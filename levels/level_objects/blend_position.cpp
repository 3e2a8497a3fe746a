/*
 * Moves a transform to a target pose over a given time, as a routine that advances once per frame.
 * The three public methods differ only in the space they work in and in whether rotation is
 * written; they share one blend.
 */
#include "levels/level_objects/blend_position.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"

namespace game {

namespace {

// Selects the space that the start pose is read from and written to; LocalPosition leaves the
// rotation alone.
enum class Pose { LocalPosition, Local, World };

void Write(engine::Transform& subject, Pose pose, const engine::Vector3& position, const engine::Quaternion& rotation) {
  switch (pose) {
    case Pose::LocalPosition: subject.SetLocalPosition(position); break;
    case Pose::Local:
      subject.SetLocalPosition(position);
      subject.SetLocalRotation(rotation);
      break;
    case Pose::World: subject.SetPositionAndRotation(position, rotation); break;
  }
}

// The one blend behind the three routines; the start pose is recorded once, so a subject moved by
// someone else meanwhile is still interpolated from where the blend began.
engine::Routine Blend(engine::Ref<engine::Transform> subject, Pose pose, engine::Vector3 target,
                      engine::Quaternion targetRotation, float time) {
  engine::Transform* node = Live(subject);
  if (!node) co_return;
  // Zero or negative time jumps to the target at once, which also keeps the division below away
  // from zero.
  if (time <= 0.0f) {
    Write(*node, pose, target, targetRotation);
    co_return;
  }
  const bool world = pose == Pose::World;
  const engine::Vector3 start = world ? node->position() : node->localPosition();
  const engine::Quaternion startRotation = world ? node->rotation() : node->localRotation();
  const float rate = 1.0f / time;
  float t = 0.0f;
  while (true) {
    // Looked up again on each pass, because the subject may be destroyed while the routine waits.
    node = Live(subject);
    if (!node) co_return;
    // With a time of 0.2 and frames of 0.05, each pass adds 0.25 and the fourth reaches 1. The
    // clamp stops a long frame from overshooting.
    t = std::clamp(t + engine::Time::deltaTime() * rate, 0.0f, 1.0f);
    Write(*node, pose, start + (target - start) * t, glm::slerp(startRotation, targetRotation, t));
    co_await engine::NextFrame();
    // Tested after the wait, so the routine finishes one frame after the final pose is written.
    if (t >= 1.0f) co_return;
  }
}

}  // namespace

engine::Routine BlendPosition::BlendNodeToTargetLocalPosition(engine::Ref<engine::Transform> subject,
                                                              engine::Vector3 targetPositon, float time) {
  // The identity rotation only fills the parameter, as this pose never writes it.
  return Blend(subject, Pose::LocalPosition, targetPositon, glm::identity<engine::Quaternion>(), time);
}

engine::Routine BlendPosition::BlendNodeToTargetLocal(engine::Ref<engine::Transform> subject,
                                                      engine::Vector3 targetPositon, engine::Quaternion targetRotation,
                                                      float time) {
  return Blend(subject, Pose::Local, targetPositon, targetRotation, time);
}

engine::Routine BlendPosition::BlendNodeToTargetWorld(engine::Ref<engine::Transform> subject,
                                                      engine::Vector3 targetPositon, engine::Quaternion targetRotation,
                                                      float time) {
  return Blend(subject, Pose::World, targetPositon, targetRotation, time);
}

}  // namespace game
