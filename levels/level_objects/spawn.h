#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationClip;
class Collider;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

// A checkpoint zone: whatever reaches it hears "OnSpawnEnter" with the zone's parameters, upwards,
// and "OnSpawnExit" when it leaves. Any collider counts; the hero's movement takes the respawn
// place from the parameters.
class Spawn final : public engine::Behaviour {
 public:
  enum class CheckpointType : std::int32_t { None = 0, DropOff = 1, Instant = 2 };

  struct SpawnParameters {
    // The respawn place; the zone's own transform when the scene leaves it empty.
    engine::Ref<engine::Transform> spawnLocation;
    // The hero's own position at entry becomes the respawn place.
    bool usePlayerPosition = true;
    // Carried for scene data; nothing reads these.
    bool resetCameraY = true;
    CheckpointType checkpointType = CheckpointType::None;
    engine::Ref<engine::AnimationClip> dayNightLightingAnimation;
  };

  // Owned by the zone; receivers get it by reference.
  SpawnParameters spawnParameters;

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

void RegisterSpawnClass();

}  // namespace game
