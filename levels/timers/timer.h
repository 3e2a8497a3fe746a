#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

class InvokerComponent;

// A game-time stopwatch with an optional countdown for scene scripting: it counts the time since
// its start and, with a time limit, fires a scene event each time the limit runs out. The level's
// timer sits on the object tagged "Timer"; the level end stops it.
class Timer final : public engine::Behaviour {
 public:
  // Scene data.
  bool startOnStart = true;
  bool useTimeLimit = false;
  // The running time at a start.
  float startTime = 0.0f;
  bool resetOnLevelLoad = true;
  float TimeLimit = 0.0f;
  // Further countdowns after the first.
  std::int32_t RepeatCount = 0;
  // Time that passes before the clock runs.
  float startDelay = 0.0f;
  engine::Ref<InvokerComponent> onElapesed;

  // State.
  std::int32_t runningRepeatCount = 0;
  bool stopped = false;
  float totalTime = 0.0f;
  // Time left in the current countdown.
  float elapseTime = 0.0f;

  void StartTimer();
  void StopTimer();

  [[nodiscard]] float timeLimit() const { return TimeLimit; }
  // Also shortens a running countdown that is longer than the new limit.
  void SetTimeLimit(float value);
  [[nodiscard]] std::int32_t repeatCount() const { return RepeatCount; }
  // Also lowers the repeats still to go when there are more than the new count.
  void SetRepeatCount(std::int32_t value);
  // True while the clock's per-frame step runs: the component's enabled flag itself.
  [[nodiscard]] bool Pause() const { return enabled(); }
  void SetPause(bool running) { SetEnabled(running); }
  [[nodiscard]] float time() const { return totalTime; }
  [[nodiscard]] float timeTillElapesed() const { return elapseTime; }
  [[nodiscard]] float timeTillElapesedTotal() const {
    return elapseTime + TimeLimit * static_cast<float>(RepeatCount);
  }
  // The repeat count as a float, whatever the name says; nothing reads it.
  [[nodiscard]] float initialTimeLimitTotal() const { return static_cast<float>(RepeatCount); }
  // Moves the smaller of the two out of both.
  static void DeductTime(float& timeLeft, float& deltaTime);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void CountDown(float dt);
};

void RegisterTimerClass();

}  // namespace game
