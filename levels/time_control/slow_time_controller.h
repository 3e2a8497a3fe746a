#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

// The one authority over the engine's time scale during play. Slow-motion requests are counted;
// the scale blends towards the target over a blend time in game time, the physics step follows
// the target, and while the game is paused the pause control's saved scale is written instead.
// Every scene load, level start and level end returns to the default scale.
class SlowTimeController final : public engine::Behaviour {
 public:
  enum class Phase : std::int32_t { None = 0, SlowDown = 1, SpeedUp = 2 };

  bool updateFixedDelta = true;
  // The current target time scale.
  float timeScale = 0.2f;
  std::int32_t referenceCount = 0;
  // Game time at which the running blend began.
  float latestTime = 0.0f;
  // Captured in the first frame: the scale returned to.
  float defaultTimeScale = 0.0f;
  float initalTimeScale = 1.0f;
  Phase phase = Phase::None;
  float inverseBlendTime = 0.1f;
  bool initialised = false;

  // The newest controller, or null.
  [[nodiscard]] static SlowTimeController* GetInstance();
  [[nodiscard]] static float OriginalFixedDeltaTime();
  // The base physics step; applied at once when a controller is idle.
  static void DefaultFixedDeltaTime(float step);
  [[nodiscard]] static float defaultFixedDeltaTime();

  // A counted request.
  void SetTargetTimeScale(float target, float blendTime) { SetTargetTimeScale(target, blendTime, true); }
  void SetTargetTimeScale(float target, float blendTime, bool countReference);
  // Releases one request (or all of them) and, when none remains, returns to the default.
  void ReturnToDefaultTimeScale(float blendTime, bool clearReferenceCount);
  void SlowTimeDefault();
  void SpeedTimeDefault();
  void SlowTime(float target, float blendTime);
  void SpeedTime(float target, float blendTime);
  void SetTimeScale(float newTimeScale);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartBlend(float target, float blendTime, Phase blendPhase);
  void ApplyFixedDelta() const;
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

void RegisterSlowTimeControllerClass();

}  // namespace game
