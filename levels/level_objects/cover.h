#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class InvokerComponent;
class PlayerAnimationSet;

// A cover point. Whatever reaches it is the object in cover and hears "OnCoverEnter", upwards;
// leaving gives "OnCoverExit". The enemy zones that name it hold it; when the last of them ends,
// after a delay, the cover is released: the object in cover hears "OnCoverDisabled" and the cover
// moves to the layer "Disabled", where the hero no longer stops at it.
class Cover final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<PlayerAnimationSet> coverAnimations;
  engine::Ref<InvokerComponent> onCoverDisabled;
  float coverDisabledDelay = 0.0f;
  // Release a fixed time after every entry, whatever the zones.
  bool enableCoverTimer = false;
  float coverTimer = 0.0f;

  // Kept after a release.
  engine::Ref<engine::GameObject> objectInCover;
  // Enemy zones that still hold this cover.
  std::int32_t activeZones = 0;

  void CoverEnter(engine::GameObject* subject);
  void CoverExit(engine::GameObject* subject);
  void AddZone();
  // Each call that leaves no zone schedules a release after coverDisabledDelay.
  void RemoveZone();
  void Disable();
  [[nodiscard]] bool HasObjectInCover() const;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

void RegisterCoverClass();

}  // namespace game
