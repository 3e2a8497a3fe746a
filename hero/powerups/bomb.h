#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// An air-strike bomb from the pool: it explodes once where it first touches something, and one
// that falls out of the level is destroyed.
class Bomb final : public engine::Behaviour {
 public:
  // Below this height a bomb has left the level.
  static constexpr float kLostBelowY = -50.0f;

  // Scene data: the explosion template, taken from the pool.
  engine::Ref<engine::GameObject> explosionEffect;
  bool canExplode = true;

  void Explode(engine::Vector3 impact);

  // Also run again by the pool's "Start" on reuse.
  void Start() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

void RegisterBombClass();

}  // namespace game
