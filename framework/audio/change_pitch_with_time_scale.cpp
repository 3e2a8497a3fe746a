/*
 * Recomputes the source's pitch each update from the value saved in Awake, not from the current
 * pitch, so the effect does not build up from frame to frame.
 */
#include "framework/audio/change_pitch_with_time_scale.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/time/pause_game_control.h"

namespace game {

void ChangePitchWithTimeScale::Awake() {
  if (const engine::AudioSource* source = GetComponent<engine::AudioSource>()) originalPitch = source->pitch;
}

void ChangePitchWithTimeScale::Update() {
  // While paused the last pitch stays.
  if (PauseGameControl::Paused()) return;
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) return;
  const float f = timeScaleEffectFactor;
  // A blend of the original pitch and the fully scaled one: original 1, time scale 0.5 and factor
  // 0.5 give 0.5 + 0.25 = 0.75.
  source->pitch = (1.0f - f) * originalPitch + originalPitch * engine::Time::timeScale() * f;
}

void ChangePitchWithTimeScale::OnDisable() {
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->pitch = originalPitch;
}

void RegisterChangePitchWithTimeScaleClass() {
  engine::ClassDB::Class<ChangePitchWithTimeScale, engine::Behaviour>("ChangePitchWithTimeScale")
      .Field("timeScaleEffectFactor", &ChangePitchWithTimeScale::timeScaleEffectFactor);
}

}  // namespace game
