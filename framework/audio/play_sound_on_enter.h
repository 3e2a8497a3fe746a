#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A sound on contact: when a collision or trigger contact begins it plays a sound on the target
// source (by default the hero's, tag "Player"), and may pause it when the contact ends.
class PlaySoundOnEnter final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::AudioSource> targetAudio;
  std::string audioTag = "Player";
  engine::Ref<engine::AudioClip> sound;
  bool playOneShot = true;
  bool playIfIsPlaying = true;
  bool stopOnExit = false;
  bool activated = true;

  void Awake() override;
  void OnDestroy() override;
  // Post-load phase 1: finds the target source.
  void OnPostLoad();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

 private:
  void ContactBegan();
  void ContactEnded();
};

void RegisterPlaySoundOnEnterClass();

}  // namespace game
