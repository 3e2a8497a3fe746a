#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerAnimationSet;

// A cover point. Whatever reaches it is the object in cover and hears "OnCoverEnter", upwards;
// leaving gives "OnCoverExit"; releasing the cover gives "OnCoverDisabled" and moves the cover to
// the layer "Disabled".
class Cover final : public engine::Behaviour {
 public:
  engine::Ref<PlayerAnimationSet> coverAnimations;
  engine::Ref<engine::GameObject> objectInCover;
  engine::StaticEvent<Cover*> onCoverDisabled;

  void DisableCover();

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void Enter(engine::GameObject* other);
  void Exit(engine::GameObject* other);
};

void RegisterHeroZoneClasses();

}  // namespace game
