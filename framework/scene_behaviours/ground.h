#pragma once

#include "engine/core/component.h"

namespace game {

// Ground contact reports for the hero's movement: whatever enters or leaves its trigger, or starts
// or ends a collision with it, gets "OnGroundEnter" or "OnGroundExit" sent upwards with the
// ground's object as the argument (no receiver required).
class Ground final : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void Report(const engine::Ref<engine::Collider>& other, engine::Name message) const;
};

void RegisterGroundClass();

}  // namespace game
