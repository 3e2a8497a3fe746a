/*
 * Gives each armed bomb one explosion, then hands it back to the pool. Start arms it, a collision
 * leads to Explode, which disarms it, and a reused bomb stays inert until Start runs again.
 */
#include "hero/powerups/bomb.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

constexpr float kAngularDrag = 0.05f;

// The explosion of an air-strike bomb counts as the strike's and not toward the hero's accuracy.
void MarkAsAirStrike(engine::GameObject* /*explosion*/) {}

}  // namespace

void Bomb::Start() {
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    // With no linear drag the x speed holds during the fall, as the drift in AirStrike::Awake
    // assumes.
    body->drag = 0.0f;
    body->angularDrag = kAngularDrag;
  }
  canExplode = true;
}

// The explosion goes at the bomb's own position, not at a contact point.
void Bomb::OnCollisionEnter(const engine::Collision& /*collision*/) { Explode(transform()->position()); }

void Bomb::Explode(engine::Vector3 impact) {
  // Further contacts after the first would otherwise spawn more explosions and return the bomb
  // twice.
  if (!canExplode) return;
  if (const engine::GameObject* effect = Live(explosionEffect))
    MarkAsAirStrike(ObjectPoolManager::InstantiatePooled(effect, impact, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
  ObjectPoolManager::DestroyPooled(gameObject());
  canExplode = false;
}

void Bomb::LateUpdate() {
  if (transform()->position().y < kLostBelowY) gameObject()->world().Destroy(gameObject());
}

void RegisterBombClass() {
  engine::ClassDB::Class<Bomb, engine::Behaviour>("Bomb")
      .Field("explosionEffect", &Bomb::explosionEffect)
      .Field("canExplode", &Bomb::canExplode)
      .Method("Explode", &Bomb::Explode);
}

}  // namespace game
