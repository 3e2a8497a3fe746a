#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// A water volume (a trigger): bodies that enter are slowed and dragged, bodies other than the hero
// are lifted towards the surface while inside, the hero wading reports "splash_around", and
// splash or ripple effects are spawned on the surface where things move. Only colliders with a
// rigid body count.
class WaterSplashOnContact final : public engine::Behaviour {
 public:
  // Scene data.
  float minSplashInterval = 0.2f;
  float minSplashSpeed = 0.2f;
  float minRippleInterval = 0.2f;
  engine::Ref<engine::GameObject> splashEffect;
  engine::Ref<engine::GameObject> rippleEffect;
  // Lift per unit of depth, up to half a unit deep; fixed, not scene data.
  engine::Vector3 waterUpForce{0.0f, 150.0f, 0.0f};

  // Per collider inside: the game time of its last effect and its world position then. Small flat
  // maps: a handful of bodies are ever in one volume.
  std::vector<std::pair<engine::Ref<engine::Collider>, float>> canSpawnListTimer;
  std::vector<std::pair<engine::Ref<engine::Collider>, engine::Vector3>> canSpawnListSpeed;

  WaterSplashOnContact();

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

 private:
  // Spawns the splash or the ripple when the collider's last effect is long enough ago.
  void SpawnEffect(engine::Collider& collider);
};

void RegisterWaterSplashOnContactClass();

}  // namespace game
