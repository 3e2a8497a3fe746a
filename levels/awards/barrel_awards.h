#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A barrel's callout for being set off by another explosion, and the report of every barrel
// destroyed.
class BarrelAwards final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> chainReaction;
  engine::Vector3 awardSpawnOffset{0.0f};
  engine::Ref<engine::Transform> rigidbodyNode;  // found at creation

  void OnDamaged(OnDamagedParameters& parameters);

  void Awake() override;
};

void RegisterBarrelAwardsClass();

}  // namespace game
