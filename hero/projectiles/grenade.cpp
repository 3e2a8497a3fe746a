/*
 * Takes a thrown grenade from its fuse to its effect. OnFire schedules Explode by name after
 * fuseTime, and a collision with an accepted layer calls it early; other collisions only play the
 * bounce sound. Explode then swaps the pooled grenade for the explosion effect.
 */
#include "hero/projectiles/grenade.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

// The schedule, the cancel and the registered method name below must keep the same spelling.
const engine::Name kExplode("Explode");
const engine::Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void Grenade::OnFire() { Invoke(kExplode, fuseTime); }

void Grenade::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.collider ? collision.collider->gameObject() : nullptr;
  // The layer number selects one bit of the mask: layer 3 tests 1 << 3 = 8.
  if (explodeOnImpact && other && (explodeOnImpactLayers.value & (1 << other->layer())) != 0) {
    if (const engine::GameObject* callout = Live(directHitCallout))
      ObjectPoolManager::InstantiatePooled(callout, transform()->position(), kIdentity);
    Explode();
    return;
  }
  engine::AudioClip* clip = Live(bounceSound);
  if (auto* source = GetComponent<engine::AudioSource>(); clip && source) source->PlayOneShot(clip);
}

void Grenade::Explode() {
  // After an impact the fuse call is still pending and would otherwise reach a grenade already
  // back in the pool.
  CancelInvoke(kExplode);
  // The position is copied first because the object is given up before the effect spawns.
  const engine::Vector3 at = transform()->position();
  ObjectPoolManager::DestroyPooled(gameObject());
  if (const engine::GameObject* effect = Live(explosionEffect))
    ObjectPoolManager::InstantiatePooled(effect, at, kIdentity);
}

void RegisterGrenadeClass() {
  using G = Grenade;
  engine::ClassDB::Class<G, engine::Behaviour>("Grenade")
      .Field("explodeOnImpact", &G::explodeOnImpact)
      .Field("explodeOnImpactLayers", &G::explodeOnImpactLayers)
      .Field("fuseTime", &G::fuseTime)
      .Field("bounceSound", &G::bounceSound)
      .Field("explosionEffect", &G::explosionEffect)
      .Field("directHitCallout", &G::directHitCallout)
      .Method("OnFire", &G::OnFire)
      .Method("Explode", &G::Explode);
}

}  // namespace game
