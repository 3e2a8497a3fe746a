#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class PlayerCoverController;

// On the hero: a callout when an enemy bullet passes through his trigger volume just after he
// ducked out of its way (his cover controller has only just begun to ignore bullets).
class CloseShaveAward final : public engine::Behaviour {
 public:
  // Layers of the bullets' parent objects.
  engine::LayerMask dangerBulletLayer;
  float closeShaveTimeThreshold = 0.3f;  // seconds
  engine::Ref<engine::GameObject> closeShaveAward;
  engine::Vector3 messageOffset{0.0f};
  engine::Ref<PlayerCoverController> coverController;  // found at creation

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

void RegisterCloseShaveAwardClass();

}  // namespace game
