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

// Gives a pooled effect back on its own once it is over: after its particles, its sound, its
// animation or a fixed timeout (the longest or the shortest of those counted), each time the object
// is handed out. The delays are measured once, when the component is created.
class RecycleObject final : public engine::Behaviour {
 public:
  enum class RecycleWhen : std::int32_t { Longest = 0, Shortest = 1, Custom = 2 };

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

  float delay = 0.0f;
  float delayLongest = 0.0f;
  float delayShortest = 0.0f;
  // Every state of animationComponent, captured when the component is created.
  std::vector<engine::AnimationStateRef> animationStates;

  // Gives the object back (or deactivates it); also the named delayed call "Recycle".
  void Recycle();
  // Cancels every named delayed call of this component, then "Recycle" after that many seconds of
  // game time.
  void RecycleInSeconds(float seconds);
  [[nodiscard]] float GetDelay() const { return delay; }
  [[nodiscard]] float GetDelayLongest() const { return delayLongest; }
  [[nodiscard]] float GetDelayShortest() const { return delayShortest; }
  void OnEndOfLevelAutoPool();

  void Awake() override;
  // Also run again by the pool's "Start" on reuse.
  void Start() override;

 private:
  [[nodiscard]] RecycleSources Sources();
  void MeasureDelays();
};

void RegisterRecycleObjectClass();

}  // namespace game
