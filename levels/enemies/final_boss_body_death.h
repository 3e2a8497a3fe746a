#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class Transform;
}  // namespace engine

namespace game {

class FollowRotationXYZ;
class FollowXYZ;

// A boss body that, once killed, lets go of what it follows, stops its rotor and glides to its
// crash site.
class FinalBossBodyDeath final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::Transform> crashLandingPosition;
  // Carried, not played.
  engine::Ref<engine::AnimationClip> crashLandingAnimation;
  engine::Ref<engine::Animation> rotorAnimationNode;
  engine::Ref<engine::AnimationClip> rotorStopAnimation;
  float crashLandingTime = 3.0f;
  // The followers on the same object, taken at creation.
  engine::Ref<FollowXYZ> followPosition;
  engine::Ref<FollowRotationXYZ> followRotation;

  void OnKill(bool killed);

  void Awake() override;
};

void RegisterFinalBossBodyDeathClass();

}  // namespace game
