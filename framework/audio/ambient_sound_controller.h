#pragma once

#include "engine/core/ref.h"
#include "framework/audio/ambient_player.h"

namespace game {

// The framework's generic ambient player: the game's without levels or outside music; scenes
// change its loop with ChangeAmbientClip.
class AmbientSoundController final : public AmbientPlayer<AmbientSoundControllerFadeState> {
 public:
  // Scene data; the own object's audio source when empty at creation.
  engine::Ref<engine::AudioSource> audioSource;

  // The first ambient controller of the run; later ones stay inert.
  [[nodiscard]] static AmbientSoundController* ambientSoundControllerInstance();

  // For the first controller only: fades the current loop out and this one in.
  void ChangeAmbientClip(engine::AudioClip* clip);

  void Awake() override;

 protected:
  [[nodiscard]] engine::AudioSource* AmbientSource() const override { return audioSource.Get(); }
  void StartLoop() override;
};

void RegisterAmbientSoundControllerClass();

}  // namespace game
