#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/audio/music_fade_state.h"

namespace game {

// What the game's ambient player (QzAmbientSoundController) and the framework's
// (AmbientSoundController) share: an ambient loop that sounds only while the music is switched
// off, swapped for the next loop by a fade out and a fade in, at fadeSpeed volume units per second
// of game time.
template <typename FadeStateT>
class AmbientPlayer : public engine::Behaviour {
 public:
  using FadeState = FadeStateT;

  // Scene data.
  float fadeSpeed = 1.0f;

  // State.
  float volume = 0.0f;
  engine::Ref<engine::AudioClip> nextClip;
  bool activated = false;
  FadeState fadeState = FadeState::None;

  [[nodiscard]] bool Activated() const { return activated; }
  // True sets only the flag; false stops the loop and starts a fade-out.
  void SetActivated(bool value);

  void Update() override;

  template <typename Derived>
  static void BindShared(engine::ClassBuilder<Derived>& builder) {
    using Self = AmbientPlayer<FadeStateT>;
    builder.Field("fadeSpeed", &Self::fadeSpeed).Method("SetActivated", &Self::SetActivated);
  }

 protected:
  [[nodiscard]] virtual engine::AudioSource* AmbientSource() const = 0;
  // Starts the loop once the fade-out has swapped it in.
  virtual void StartLoop() = 0;
};

extern template class AmbientPlayer<QzAmbientSoundControllerFadeState>;
extern template class AmbientPlayer<AmbientSoundControllerFadeState>;

}  // namespace game
