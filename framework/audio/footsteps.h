#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state_ref.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Footstep sounds timed to the object's walk and run clips: a step sounds whenever a listed clip's
// time within its loop crosses a foot's landing time.
class Footsteps final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::AnimationClip>> footstepAnimations;
  float leftFootTime = 0.0f;
  float rightFootTime = 0.0f;
  // The descendant that holds the animation; the own object's when empty.
  std::string animationNodeName;
  std::vector<engine::Ref<engine::AudioClip>> footStepSounds;
  float minPitch = 1.0f;
  float maxPitch = 1.0f;
  // The own object's when empty in the first frame.
  engine::Ref<engine::AudioSource> audioSource;
  bool PlayWhenOnScreenOnly = false;

  // State.
  bool visible = false;
  engine::Ref<engine::Animation> animationNode;
  // The states of footstepAnimations, in array order (clips the animation lacks are left out).
  std::vector<engine::AnimationStateRef> footStepAnimationStates;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnBecameVisible() override { visible = true; }
  void OnBecameInvisible() override { visible = false; }

 private:
  void Step(engine::AudioClip* clip);
};

void RegisterFootstepsClass();

}  // namespace game
