/*
 * Makes an object louder or quieter with its movement: Start notes the audio source and first
 * position, and Update compares each later position with the last one noted.
 */
#include "framework/audio/volume_from_speed.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace game {

void VolumeFromSpeed::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  oldPosition = transform()->position();
}

void VolumeFromSpeed::Update() {
  // When no time passes, oldPosition stays too, so movement made meanwhile counts in the next
  // running frame.
  if (engine::Time::deltaTime() <= 0.0f) return;
  const engine::Vector3 position = transform()->position();
  const float moved = glm::distance(position, oldPosition);
  // Equal bounds would divide by zero; they give minVolume. With bounds 0 and 0.5, moving 0.25
  // gives t = 0.5.
  const float t = minVolumeSpeed == maxVolumeSpeed
                      ? 0.0f
                      : std::clamp((moved - minVolumeSpeed) / (maxVolumeSpeed - minVolumeSpeed), 0.0f, 1.0f);
  if (engine::AudioSource* source = audioSource.Get()) source->volume = minVolume + t * (maxVolume - minVolume);
  oldPosition = position;
}

void RegisterVolumeFromSpeedClass() {
  engine::ClassDB::Class<VolumeFromSpeed, engine::Behaviour>("VolumeFromSpeed")
      .Field("minVolume", &VolumeFromSpeed::minVolume)
      .Field("maxVolume", &VolumeFromSpeed::maxVolume)
      .Field("minVolumeSpeed", &VolumeFromSpeed::minVolumeSpeed)
      .Field("maxVolumeSpeed", &VolumeFromSpeed::maxVolumeSpeed);
}

}  // namespace game
