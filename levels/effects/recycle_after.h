#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/animation_state_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/pooling/recycle_delays.h"

namespace engine {
class Animation;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

// Gives a spawned level effect back to the pool once its particles, sound, animation or timeout
// are over: the longest or the shortest of those counted, measured once when it is created and
// counted again each time the pool hands the object out.
class RecycleAfter final : public engine::Behaviour {
 public:
  enum class RecycleWhen : std::int32_t { Longest = 0, Shortest = 1 };

  // Scene data.
  RecycleWhen recycleWhen = RecycleWhen::Longest;
  bool onEmitEnergyEnd = true;
  bool onSoundEnd = true;
  bool onAnimationEnd = true;
  bool onTimeout = false;
  float timeout = 0.0f;
  // Empty: the object's own, else the first among its children.
  engine::Ref<engine::Animation> animationComponent;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ParticleSystem> emitter;
  // Give the object back to the pool; when cleared, only deactivate it.
  bool pooled = true;

  // State.
  float delay = 0.0f;
  // Every state of animationComponent, collected when the component is created.
  std::vector<engine::AnimationStateRef> animationStates;

  [[nodiscard]] float GetDelay() const { return delay; }
  // Gives the object back (or deactivates it); also the named delayed call "Recycle".
  void Recycle();
  // The pool's level-end sweep: at once, whatever is still pending.
  void OnEndOfLevelAutoPool();

  void Awake() override;
  // Also run again by the pool's "Start" on reuse.
  void Start() override;

 private:
  [[nodiscard]] RecycleSources Sources();
};

void RegisterRecycleAfterClass();

}  // namespace game
