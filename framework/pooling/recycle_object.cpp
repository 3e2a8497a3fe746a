#include "framework/pooling/recycle_object.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "framework/pooling/object_pool_manager.h"

namespace game {
namespace {

const engine::Name kRecycle("Recycle");

template <typename T>
T* OwnOrInChildren(const engine::Ref<T>& configured, const engine::GameObject& object) {
  if (T* set = configured.Get()) return set;
  return object.GetComponentInChildren<T>(true);
}

// The longest and shortest of the durations counted so far.
struct Durations {
  float longest = 0.0f;
  float shortest = std::numeric_limits<float>::max();
  bool counted = false;
  void Count(float towardsLongest, float towardsShortest) {
    longest = std::max(longest, towardsLongest);
    shortest = std::min(shortest, towardsShortest);
    counted = true;
  }
  void Count(float seconds) { Count(seconds, seconds); }
};

}  // namespace

void RecycleObject::Awake() {
  engine::GameObject& object = *gameObject();
  animationComponent = engine::Ref<engine::Animation>(OwnOrInChildren(animationComponent, object));
  audioSource = engine::Ref<engine::AudioSource>(OwnOrInChildren(audioSource, object));
  emitter = engine::Ref<engine::ParticleSystem>(OwnOrInChildren(emitter, object));
  animationStates.clear();
  if (engine::Animation* animation = animationComponent.Get()) {
    for (const engine::AnimationState& state : *animation) animationStates.push_back(animation->GetStateRef(&state));
  }
  MeasureDelays();
}

void RecycleObject::MeasureDelays() {
  Durations d;
  if (const engine::ParticleSystem* particles = emitter.Get(); onEmitEnergyEnd && particles) {
    // The lower bound counts towards the longest delay and the upper towards the shortest.
    d.Count(particles->startLifetime.min(), particles->startLifetime.max());
  }
  if (const engine::AudioSource* source = audioSource.Get(); onSoundEnd && source) {
    // A source without a clip has no length to count.
    if (const engine::AudioClip* clip = source->clip.Get()) d.Count(clip->length());
  }
  if (const engine::Animation* animation = animationComponent.Get(); onAnimationEnd && animation) {
    // The creation hooks run before the enable hooks, so an animation that plays its default clip
    // when enabled has not started it yet: that state counts as playing from its start.
    const engine::AnimationClip* autoClip =
        animation->enabled() && animation->playAutomatically ? animation->clip.Get() : nullptr;
    bool autoStateSeen = false;
    for (const engine::AnimationStateRef& ref : animationStates) {
      const engine::AnimationState* state = ref.Get();
      if (!state || state->isQueuedClone()) continue;
      // The default clip's state is the first one of that clip.
      const bool isAutoState = autoClip && !autoStateSeen && state->clip() == autoClip;
      autoStateSeen = autoStateSeen || isAutoState;
      const bool startsNow = isAutoState && !state->enabled();
      if ((!state->enabled() && !startsNow) || state->speed() <= 0.0f) continue;
      const float time = startsNow ? 0.0f : state->time();
      d.Count((state->length() - time) / state->speed());
    }
  }
  if (onTimeout) d.Count(timeout);

  delayLongest = d.longest;
  delayShortest = d.shortest;
  if (recycleWhen == RecycleWhen::Longest) {
    delay = d.longest;
  } else {
    delay = d.counted ? d.shortest : 0.0f;
    if (!d.counted) delayShortest = 0.0f;
  }
}

void RecycleObject::Start() {
  if (recycleWhen != RecycleWhen::Custom) RecycleInSeconds(delay);
}

void RecycleObject::Recycle() {
  if (pooled) {
    ObjectPoolManager::DestroyPooled(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

void RecycleObject::RecycleInSeconds(float seconds) {
  CancelInvoke();
  Invoke(kRecycle, seconds);
}

void RecycleObject::OnEndOfLevelAutoPool() {
  CancelInvoke();
  Recycle();
}

void RegisterRecycleObjectClass() {
  using RW = RecycleObject::RecycleWhen;
  engine::ClassDB::Enum<RW>("RecycleObject.RecycleWhen",
                            {{"Longest", RW::Longest}, {"Shortest", RW::Shortest}, {"Custom", RW::Custom}});
  engine::ClassDB::Class<RecycleObject, engine::Behaviour>("RecycleObject")
      .Field("recycleWhen", &RecycleObject::recycleWhen)
      .Field("onEmitEnergyEnd", &RecycleObject::onEmitEnergyEnd)
      .Field("onSoundEnd", &RecycleObject::onSoundEnd)
      .Field("onAnimationEnd", &RecycleObject::onAnimationEnd)
      .Field("onTimeout", &RecycleObject::onTimeout)
      .Field("timeout", &RecycleObject::timeout)
      .Field("animationComponent", &RecycleObject::animationComponent)
      .Field("audioSource", &RecycleObject::audioSource)
      .Field("emitter", &RecycleObject::emitter)
      .Field("pooled", &RecycleObject::pooled)
      .Method("Recycle", &RecycleObject::Recycle)
      .Method("RecycleInSeconds", &RecycleObject::RecycleInSeconds)
      .Method("GetDelay", &RecycleObject::GetDelay)
      .Method("GetDelayLongest", &RecycleObject::GetDelayLongest)
      .Method("GetDelayShortest", &RecycleObject::GetDelayShortest)
      .Method("OnEndOfLevelAutoPool", &RecycleObject::OnEndOfLevelAutoPool);
}

}  // namespace game
