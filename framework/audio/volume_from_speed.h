#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace game {

// Sets its object's audio source volume from how far the object moved this frame. The measure is
// per frame, not per second: the same movement speed gives other volumes at other frame rates.
class VolumeFromSpeed final : public engine::Behaviour {
 public:
  // Scene data.
  float minVolume = 0.0f;
  float maxVolume = 1.0f;
  float minVolumeSpeed = 0.0f;
  float maxVolumeSpeed = 1.0f;

  // The object's position in the previous frame.
  engine::Vector3 oldPosition{0.0f};
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void Update() override;
};

void RegisterVolumeFromSpeedClass();

}  // namespace game
