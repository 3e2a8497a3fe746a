/*
 * Plays, cross-fades, queues and stops clips on an animation by clip name. The three calls that
 * start a clip go through Prepare, which checks the inputs, adds the clip if asked and records it
 * as lastPlayed; the others reach the animation directly and leave that record alone.
 */
#include "framework/audio/animation_player.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"

namespace game {

void AnimationPlayer::PlayAnimation(engine::AnimationClip* clip) {
  if (engine::Animation* animation = Prepare(clip)) animation->Play(clip->name());
}

void AnimationPlayer::CrossFadeAnimation(engine::AnimationClip* clip, float fadeLength) {
  if (engine::Animation* animation = Prepare(clip)) animation->CrossFade(clip->name(), fadeLength);
}

void AnimationPlayer::QueueAnimation(engine::AnimationClip* clip) {
  if (engine::Animation* animation = Prepare(clip)) animation->PlayQueued(clip->name());
}

// Skips Prepare, so it neither adds the clip nor changes lastPlayed. A missing or disabled state
// is left as it is.
void AnimationPlayer::SetNormalizedTime(engine::AnimationClip* clip, float normalizedTime) {
  engine::Animation* animation = animationNode.Get();
  if (!animation || !clip) return;
  if (engine::AnimationState* state = animation->GetState(clip->name()); state && state->enabled()) {
    state->SetNormalizedTime(normalizedTime);
  }
}

void AnimationPlayer::StopAnimation(engine::AnimationClip* clip) {
  if (engine::Animation* animation = animationNode.Get(); animation && clip) animation->Stop(clip->name());
}

void AnimationPlayer::StopAnimations() {
  if (engine::Animation* animation = animationNode.Get()) animation->Stop();
}

void AnimationPlayer::Sample() {
  if (engine::Animation* animation = animationNode.Get()) animation->Sample();
}

void AnimationPlayer::Awake() {
  if (!animationNode) animationNode = GetComponent<engine::Animation>();
  if (engine::Animation* animation = animationNode.Get(); animation && sampleOnAwake) {
    // The order matters: Play enables the default clip, Sample poses the object from it at once,
    // and Stop keeps it from running on while the pose has been set.
    animation->Play();
    animation->Sample();
    animation->Stop();
  }
  // Set even when there is no animation, so LastPlayed has an answer before the first play call.
  lastPlayed = defaultLastPlayed;
}

engine::Animation* AnimationPlayer::Prepare(engine::AnimationClip* clip) {
  engine::Animation* animation = animationNode.Get();
  if (!animation || !clip) return nullptr;
  // The clip is added under its own name, because callers then start it by that name; a state
  // already there is kept.
  if (addClips && !animation->GetState(clip->name())) animation->AddClip(clip, clip->name());
  lastPlayed = clip;
  return animation;
}

void RegisterAnimationPlayerClass() {
  engine::ClassDB::Class<AnimationPlayer, engine::Behaviour>("AnimationPlayer")
      .Field("animationNode", &AnimationPlayer::animationNode)
      .Field("addClips", &AnimationPlayer::addClips)
      .Field("sampleOnAwake", &AnimationPlayer::sampleOnAwake)
      .Field("defaultLastPlayed", &AnimationPlayer::defaultLastPlayed)
      .Method("PlayAnimation", &AnimationPlayer::PlayAnimation)
      .Method("CrossFadeAnimation", &AnimationPlayer::CrossFadeAnimation)
      .Method("QueueAnimation", &AnimationPlayer::QueueAnimation)
      .Method("SetNormalizedTime", &AnimationPlayer::SetNormalizedTime)
      .Method("StopAnimation", &AnimationPlayer::StopAnimation)
      .Method("StopAnimations", &AnimationPlayer::StopAnimations)
      .Method("Sample", &AnimationPlayer::Sample);
}

}  // namespace game
