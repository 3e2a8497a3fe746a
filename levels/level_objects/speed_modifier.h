#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

// A speed zone: whatever reaches it hears "OnSpeedModifierEnter" with the zone, upwards, and
// "OnSpeedModifierExit" when it leaves. The hero keeps the factor until the next speed zone, a
// respawn or a death.
class SpeedModifier final : public engine::Behaviour {
 public:
  // The factor on the hero's run and stop-into-cover speed.
  float speedModifier = 1.0f;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

void RegisterSpeedModifierClass();

}  // namespace game
