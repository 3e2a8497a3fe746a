/*
 * Derives a longest and a shortest delay for an object from its particle emitter, sound, animation
 * and a fixed timeout. ResolveRecycleSources fills empty source references from the object and its
 * children and collects the animation states; MeasureRecycleDelays then folds each source that is
 * switched on into one result. Resolving has to come first, because measuring does no searching of
 * its own.
 */
#include "framework/pooling/recycle_delays.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"

namespace game {
namespace {

template <typename T>
void OwnOrInChildren(engine::Ref<T>& configured, const engine::GameObject& object) {
  if (configured.Get()) return;
  configured = engine::Ref<T>(object.GetComponentInChildren<T>(true));
}

struct Durations {
  // These starting values give way to the first real duration. If nothing is counted, shortest
  // stays at the largest float, so counted must be checked before it is used.
  RecycleDelays delays{0.0f, std::numeric_limits<float>::max(), false};
  void Count(float towardsLongest, float towardsShortest) {
    delays.longest = std::max(delays.longest, towardsLongest);
    delays.shortest = std::min(delays.shortest, towardsShortest);
    delays.counted = true;
  }
  void Count(float seconds) { Count(seconds, seconds); }
};

}  // namespace

void ResolveRecycleSources(const engine::GameObject& object, const RecycleSources& sources) {
  OwnOrInChildren(sources.animationComponent, object);
  OwnOrInChildren(sources.audioSource, object);
  OwnOrInChildren(sources.emitter, object);
  // Clearing first keeps a repeated call from listing the states twice, and leaves none behind
  // when there is no animation.
  sources.animationStates.clear();
  if (engine::Animation* animation = sources.animationComponent.Get()) {
    for (const engine::AnimationState& state : *animation)
      sources.animationStates.push_back(animation->GetStateRef(&state));
  }
}

RecycleDelays MeasureRecycleDelays(const RecycleSources& sources) {
  Durations d;
  if (const engine::ParticleSystem* particles = sources.emitter.Get(); sources.onEmitEnergyEnd && particles) {
    d.Count(std::max(0.0f, particles->startLifetime.min()), particles->startLifetime.max());
  }
  if (const engine::AudioSource* source = sources.audioSource.Get(); sources.onSoundEnd && source) {
    // A source without a clip has no length to count.
    if (const engine::AudioClip* clip = source->clip.Get()) d.Count(clip->length());
  }
  if (const engine::Animation* animation = sources.animationComponent.Get(); sources.onAnimationEnd && animation) {
    // The creation hooks run before the enable hooks, so an animation that plays its default clip
    // when enabled has not started it yet: that state counts as playing from its start.
    const engine::AnimationClip* autoClip =
        animation->enabled() && animation->playAutomatically ? animation->clip.Get() : nullptr;
    bool autoStateSeen = false;
    for (const engine::AnimationStateRef& ref : sources.animationStates) {
      const engine::AnimationState* state = ref.Get();
      if (!state || state->isQueuedClone()) continue;
      // The default clip's state is the first one of that clip.
      const bool isAutoState = autoClip && !autoStateSeen && state->clip() == autoClip;
      autoStateSeen = autoStateSeen || isAutoState;
      const bool startsNow = isAutoState && !state->enabled();
      // A stopped or backward-running state never reaches its end by playing on, and a zero speed
      // would divide by zero below.
      if ((!state->enabled() && !startsNow) || state->speed() <= 0.0f) continue;
      const float time = startsNow ? 0.0f : state->time();
      // A state of length 3 at time 1 with speed 2 has 1 second left.
      d.Count((state->length() - time) / state->speed());
    }
  }
  // The timeout is one more duration, not a cap: a 4 second sound with a 1 second timeout gives
  // longest 4 and shortest 1.
  if (sources.onTimeout) d.Count(sources.timeout);
  return d.delays;
}

}  // namespace game
