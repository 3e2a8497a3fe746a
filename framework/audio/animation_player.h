#pragma once

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A thin front to an object's clip-based animation that other code drives: states are addressed
// by their clip's name, and the last clip asked for is remembered. Nothing happens without an
// animation.
class AnimationPlayer final : public engine::Behaviour {
 public:
  // Scene data; the own object's animation when empty at creation.
  engine::Ref<engine::Animation> animationNode;
  // Add a clip to the animation when it lacks a state of the clip's name.
  bool addClips = false;
  // Show the first frame of the default clip when created.
  bool sampleOnAwake = false;
  engine::Ref<engine::AnimationClip> defaultLastPlayed;

  // State: the last clip played, cross-faded or queued.
  engine::Ref<engine::AnimationClip> lastPlayed;
  [[nodiscard]] engine::AnimationClip* LastPlayed() const { return lastPlayed.Get(); }

  void PlayAnimation(engine::AnimationClip* clip);
  void CrossFadeAnimation(engine::AnimationClip* clip, float fadeLength);
  void QueueAnimation(engine::AnimationClip* clip);
  // Only a playing state takes the time.
  void SetNormalizedTime(engine::AnimationClip* clip, float normalizedTime);
  void StopAnimation(engine::AnimationClip* clip);
  void StopAnimations();
  void Sample();

  void Awake() override;

 private:
  // The animation, when there is one and a clip, with the clip recorded as the last played (and
  // added first when addClips asks and the animation lacks its state); null otherwise.
  engine::Animation* Prepare(engine::AnimationClip* clip);
};

void RegisterAnimationPlayerClass();

}  // namespace game
