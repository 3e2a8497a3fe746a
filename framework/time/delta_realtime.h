#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

// Measures real time once per frame for everything that must keep moving while the game is
// paused or slowed: the real frame time (plain and capped), the real time since the last scene
// load, the inverses of the game-time delta and the fixed step, and a count of physics steps.
// One instance lives on a persistent manager object; the readings are static.
class DeltaRealtime final : public engine::Behaviour {
 public:
  static constexpr float cappedRealtDeltaMax = 0.0333f;

  // Real time between the last two frame steps; 0 in the step after an enable or a scene load
  // (but for the component's very first step).
  [[nodiscard]] static float deltaRealtime();
  // The same, never above cappedRealtDeltaMax; it keeps its value through a zero step.
  [[nodiscard]] static float deltaRealtimeCapped();
  [[nodiscard]] static float realtimeSinceLevelLoad();
  [[nodiscard]] static float levelLoadedTime();
  // The largest finite float when the delta is about 0.
  [[nodiscard]] static float inverseDeltaTime();
  [[nodiscard]] static float inverseFixedDeltaTime();
  // Physics steps since the component was created.
  [[nodiscard]] static std::int32_t fixedFrameCount();
  static void SetFixedFrameCount(std::int32_t count);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  float lastTime = 0.0f;
  bool wasLongFrame = false;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

void RegisterDeltaRealtimeClass();

}  // namespace game
