/*
 * Stops and resumes game time through one static counter, so that overlapping pause requests can
 * nest. The other overloads end in PauseStatic(bool, bool), which touches time and audio only when
 * the counter crosses between 0 and 1. The component's Update() reapplies the audio pause after
 * focus returns and, while paused, marks the input records as processed.
 */
#include "framework/time/pause_game_control.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "engine/time/time.h"
#include "framework/input/input_manager.h"

namespace game {
namespace {

struct PauseState {
  std::int32_t pauseCounter = 0;
  float timeScaleWhenPaused = 1.0f;
  bool audioPaused = false;
  bool regainedFocus = false;
};

PauseState g_state;
engine::ResetOnWorld reset([] { g_state = PauseState{}; });

}  // namespace

bool PauseGameControl::Paused() { return g_state.pauseCounter > 0; }
bool PauseGameControl::GetAudioPaused() { return g_state.audioPaused; }
std::int32_t PauseGameControl::pauseCounter() { return g_state.pauseCounter; }
float PauseGameControl::timeScaleWhenPaused() { return g_state.timeScaleWhenPaused; }
bool PauseGameControl::regainedFocus() { return g_state.regainedFocus; }

void PauseGameControl::PauseStatic(bool pause, bool pauseSound) {
  const bool wasPaused = g_state.pauseCounter > 0;
  g_state.pauseCounter += pause ? 1 : -1;
  // Pause, pause, unpause moves the counter from 0 through 1 and 2 back to 1, and time stays
  // stopped until one more unpause. Saving the time scale on a nested pause would store the 0 set
  // here, and the last unpause would then restore 0.
  if (!wasPaused && g_state.pauseCounter >= 1) {
    g_state.timeScaleWhenPaused = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    // Only the pause that stops time can silence the audio; pauseSound is ignored for a nested
    // one.
    if (pauseSound) {
      g_state.audioPaused = true;
      engine::AudioListener::SetPause(true);
    }
  } else if (wasPaused && g_state.pauseCounter <= 0) {
    engine::Time::SetTimeScale(g_state.timeScaleWhenPaused);
    g_state.audioPaused = false;
    engine::AudioListener::SetPause(false);
  }
}

void PauseGameControl::SetTimeScaleWhenPausedStatic(float newTimeScaleWhenPaused) {
  g_state.timeScaleWhenPaused = newTimeScaleWhenPaused;
}

void PauseGameControl::Awake() { engine::Time::SetTimeScale(1.0f); }

void PauseGameControl::OnApplicationFocus(bool focused) { g_state.regainedFocus = focused; }

void PauseGameControl::Update() {
  // Done before the check for a pause below, so that the listener is also corrected when the game
  // is running.
  if (g_state.regainedFocus) {
    g_state.regainedFocus = false;
    // The platform may have changed the listener's pause while the application was away.
    engine::AudioListener::SetPause(g_state.audioPaused);
  }
  if (!Paused()) return;
  for (const InputDataPtr& record : InputManager::inputData()) record->processed = true;
}

void RegisterPauseGameControlClass() {
  engine::ClassDB::Class<PauseGameControl, engine::Behaviour>("PauseGameControl")
      .Method("Pause", static_cast<void (PauseGameControl::*)(bool, bool)>(&PauseGameControl::Pause))
      .Method("Pause", static_cast<void (PauseGameControl::*)()>(&PauseGameControl::Pause))
      .Method("Pause", static_cast<void (PauseGameControl::*)(bool)>(&PauseGameControl::Pause))
      .Method("Unpause", &PauseGameControl::Unpause)
      .Method("SetTimeScaleWhenPaused", &PauseGameControl::SetTimeScaleWhenPaused);
}

}  // namespace game
