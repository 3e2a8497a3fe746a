/*
 * Runs the fade between ambient loops as a small state machine: volume falls to 0, the clip is
 * swapped and started, then volume climbs to 1 and the state rests at None.
 */
#include "framework/audio/ambient_player.h"

#include "engine/time/time.h"

namespace game {

template <typename F>
void AmbientPlayer<F>::SetActivated(bool value) {
  activated = value;
  if (value) return;
  if (engine::AudioSource* source = AmbientSource()) source->Stop();
  // Update does nothing while deactivated, so this fade-out waits and runs after the next
  // activation, ending in StartLoop.
  fadeState = FadeState::FadeOut;
}

template <typename F>
void AmbientPlayer<F>::Update() {
  if (!activated || fadeState == FadeState::None) return;
  const float step = engine::Time::deltaTime() * fadeSpeed;
  engine::AudioSource* source = AmbientSource();
  if (fadeState == FadeState::FadeOut) {
    volume -= step;
    if (volume <= 0.0f) {
      volume = 0.0f;
      fadeState = FadeState::FadeIn;
      if (source) source->clip = nextClip;
      StartLoop();
    }
  } else if (fadeState == FadeState::FadeIn) {
    volume += step;
    if (volume >= 1.0f) {
      volume = 1.0f;
      fadeState = FadeState::None;
    }
  }
  if (source) source->volume = volume;
}

template class AmbientPlayer<QzAmbientSoundControllerFadeState>;
template class AmbientPlayer<AmbientSoundControllerFadeState>;

}  // namespace game
