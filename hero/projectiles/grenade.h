#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class GameObject;
struct Collision;
}  // namespace engine

namespace game {

// The hand grenade: it explodes at the end of its fuse, counted from the throw, or on striking one
// of its impact layers, and spawns its explosion effect where it was.
class Grenade : public engine::Behaviour {
 public:
  // Scene data.
  bool explodeOnImpact = false;
  engine::LayerMask explodeOnImpactLayers;
  float fuseTime = 0.0f;
  engine::Ref<engine::AudioClip> bounceSound;
  engine::Ref<engine::GameObject> explosionEffect;
  engine::Ref<engine::GameObject> directHitCallout;

  void OnFire();
  void Explode();

  void OnCollisionEnter(const engine::Collision& collision) override;
};

void RegisterGrenadeClass();

}  // namespace game
