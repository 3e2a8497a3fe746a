#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A random hit or spawn sound on the object's audio source, at a random pitch; a sound still
// playing is not interrupted.
class PlaySingleRandomSound final : public engine::Behaviour {
 public:
  enum class PlayWhen : std::int32_t { Start = 0, OnShot = 1, OnSpawn = 2 };

  // Scene data.
  std::vector<engine::Ref<engine::AudioClip>> hitSounds;
  float minPitch = 1.0f;
  float maxPitch = 1.0f;
  PlayWhen playWhen = PlayWhen::OnShot;

  void PlayRandomSound();
  // "OnShot" and "OnSpawn": their arguments are not used.
  void OnShot();
  void OnSpawn();

  void Start() override;
};

void RegisterPlaySingleRandomSoundClass();

}  // namespace game
