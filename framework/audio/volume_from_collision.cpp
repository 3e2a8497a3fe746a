/*
 * Turns the strength of a collision into a volume and writes it to the trigger's audio source.
 * Bind adds the calculation to the trigger's collision modifiers.
 */
#include "framework/audio/volume_from_collision.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "framework/audio/sound_trigger.h"

namespace game {

void VolumeFromCollision::ModifySoundSource(SoundTrigger& target, const engine::Collision& collision) {
  const engine::Vector3 velocity = collision.relativeVelocity;
  // Without contacts the normal is zero, which makes the dot product, and so the impact force, 0.
  const engine::Vector3 normal = collision.contacts.empty() ? engine::Vector3(0.0f) : collision.contacts.front().normal;
  const float speed = glm::length(velocity);
  // Near standstill the division is skipped, so no NaN reaches the volume.
  const engine::Vector3 direction = speed > 0.00001f ? velocity / speed : engine::Vector3(0.0f);
  // The sign is dropped, so it doesn't matter which way the normal points. Velocity (3, 4, 0) on
  // normal (0, 1, 0): speed 5 times 0.8 gives 4.
  const float impactForce = speed * std::abs(glm::dot(normal, direction));
  const float range = impactForceRange.max - impactForceRange.min;
  // In a range of 2 to 10, a force of 4 gives 0.25. Equal bounds would divide by zero and give
  // silence instead.
  const float volume = range == 0.0f ? 0.0f : std::clamp((impactForce - impactForceRange.min) / range, 0.0f, 1.0f);
  if (debug) {
    engine::Log::Info("impactForce {}", impactForce);
    engine::Log::Info("volume {}", volume);
  }
  if (engine::AudioSource* source = target.source.Get()) source->volume = volume;
}

void VolumeFromCollision::Bind(SoundTrigger& target) {
  // The handler captures this object, so it is added with this object as owner and must not
  // outlive it.
  target.AddModifySoundCollision(
      this, [this](SoundTrigger& t, const engine::Collision& collision) { ModifySoundSource(t, collision); });
}

void RegisterVolumeFromCollisionClass() {
  engine::ClassDB::Class<VolumeFromCollision, engine::Behaviour>("VolumeFromCollision")
      .Field("trigger", &VolumeFromCollision::trigger)
      .Field("impactForceRange", &VolumeFromCollision::impactForceRange)
      .Field("debug", &VolumeFromCollision::debug);
}

}  // namespace game
