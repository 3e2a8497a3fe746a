#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A trigger volume below an enemy zone. Every collider that enters or leaves it is reported twice,
// upwards: first from the collider's own object, then from the volume's object, where the zone
// and any hostage zone above hear it. It tests nothing about the collider: the physics layers of
// scene data decide what can reach it.
class CharlieTrigger final : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
};

void RegisterCharlieTriggerClass();

}  // namespace game
