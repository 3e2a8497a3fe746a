#pragma once

#include <vector>

#include "engine/animation/animation_state_ref.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The fields of a self-recycling effect that say when it is over: its sources (references into
// the component) and which of them count.
struct RecycleSources {
  engine::Ref<engine::Animation>& animationComponent;
  engine::Ref<engine::AudioSource>& audioSource;
  engine::Ref<engine::ParticleSystem>& emitter;
  std::vector<engine::AnimationStateRef>& animationStates;
  bool onEmitEnergyEnd;
  bool onSoundEnd;
  bool onAnimationEnd;
  bool onTimeout;
  float timeout;
};

// The longest and shortest of the counted durations, and whether anything was counted (the
// shortest stays the largest float when nothing was).
struct RecycleDelays {
  float longest = 0.0f;
  float shortest = 0.0f;
  bool counted = false;
};

// Fills the empty source references with the object's own, else the first among its children, and
// collects every state of the animation player.
void ResolveRecycleSources(const engine::GameObject& object, const RecycleSources& sources);
// The particles' start lifetime (its lower end towards the longest, its upper end towards the
// shortest), the sound's clip length, the remaining time of each playing clip state and the
// timeout, each when asked for and present.
[[nodiscard]] RecycleDelays MeasureRecycleDelays(const RecycleSources& sources);

}  // namespace game
