#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

class SlideOnOff;
class StatCounter;

// Score amounts by what earned them (several share a number).
enum class ScoreValues : std::int32_t {
  CharlieKill = 1, ComboPoint = 1, Accuracy = 10, Pickup = 100, GrenadeKill = 5, HatShot = 0, BarrelKill = 0,
  RapidKill = 0, MultiHit5 = 0, MultiHit10 = 0, MultiHit15 = 0, MultiHit20 = 0
};

// The score of the running mission on the HUD object tagged "ScoreCounter". Awards add at once;
// a finished combo's score waits until its display has slid away. The HUD number does not jump
// to a waiting score: it counts towards its target (the score, or the accuracy in Precision) at a
// speed proportional to the distance, ticking and pulsing as it goes. Sums stop at the 32-bit
// limits.
class ScoreCounter final : public engine::Behaviour {
 public:
  struct DelayedScore {
    std::int32_t score = 0;
    float delay = 0.0f;  // seconds of game time still to wait
  };

  // Scene data.
  engine::Ref<StatCounter> scoreCounter;
  engine::Ref<StatCounter> accuracyCounter;
  engine::Ref<StatCounter> hudDisplayScoreCounter;
  engine::Ref<SlideOnOff> slideOnOff;  // the display's pulse
  float tallySpeed = 3.0f;             // per second, this factor times the distance left

  // State.
  engine::Ref<StatCounter> activeCounter;  // what the HUD number counts towards
  std::vector<DelayedScore> delayedScores;
  std::vector<DelayedScore> scratchDelayedScores;  // reused by the per-frame walk

  ScoreCounter();

  // Adds at once, the HUD number too (but in Precision), and pulses the display.
  void AddScoreImmediate(std::int32_t scoreAddition);
  void QueueDelayedScore(std::int32_t scoreAddition, float delay);
  void QueueDelayedScore(ScoreValues scoreAddition, float delay);
  // Adds to the score and reports the mode's achievement; the HUD number then counts to it.
  void AddScore(std::int32_t scoreAddition);
  void AddScore(ScoreValues scoreAddition);
  // The score with every queued score included.
  [[nodiscard]] std::int32_t GetTotalScore() const;
  void ForceScoreQueued();
  // Score and HUD number to 0; the accuracy and the queue are left alone.
  void ResetScore();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void AddToScore(std::int32_t scoreAddition);
  void Tick();
};

void RegisterScoreCounterClass();

}  // namespace game
