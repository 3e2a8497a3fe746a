#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// A counted pause: every pause request raises the counter, every unpause lowers it (never
// clamped). The first pause saves the engine's time scale and sets it to 0, optionally pausing
// all audio; the last unpause restores the time scale and always unpauses the audio. While paused
// the component claims every input record of the frame. The state is static.
class PauseGameControl final : public engine::Behaviour {
 public:
  [[nodiscard]] static bool Paused();
  [[nodiscard]] static bool GetAudioPaused();
  [[nodiscard]] static std::int32_t pauseCounter();
  [[nodiscard]] static float timeScaleWhenPaused();
  [[nodiscard]] static bool regainedFocus();

  static void PauseStatic(bool pause, bool pauseSound);
  static void PauseStatic() { PauseStatic(true, true); }
  static void PauseStatic(bool pauseSound) { PauseStatic(true, pauseSound); }
  static void UnpauseStatic() { PauseStatic(false, true); }
  // The time scale the last unpause restores (the slow-motion controller writes it while paused).
  static void SetTimeScaleWhenPausedStatic(float newTimeScaleWhenPaused);

  void Pause(bool pause, bool pauseSound) { PauseStatic(pause, pauseSound); }
  void Pause() { PauseStatic(); }
  void Pause(bool pauseSound) { PauseStatic(pauseSound); }
  void Unpause() { UnpauseStatic(); }
  void SetTimeScaleWhenPaused(float newTimeScaleWhenPaused) { SetTimeScaleWhenPausedStatic(newTimeScaleWhenPaused); }

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
};

void RegisterPauseGameControlClass();

}  // namespace game
