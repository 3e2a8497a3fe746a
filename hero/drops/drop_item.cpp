/*
 * Turns death, rescue and pickup messages into a drop, at once or through a delayed call by name.
 * The trigger first records whether coins collect themselves, then the virtual Drop() decides what
 * falls, and the overload taking a template spawns it. Subclasses replace the decision and reuse
 * the spawning.
 */
#include "hero/drops/drop_item.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/combat/damage_types.h"

namespace game {
namespace {

// Must match the name the method is registered under below; the call is virtual, so a delayed drop
// still reaches a subclass's decision.
const engine::Name kDrop("Drop");

}  // namespace

void DropItem::OnDamaged(OnDamagedParameters& parameters) {
  if (!dropOnDeath || !parameters.killed) return;
  // Stored before the drop, since an immediate Drop() reads it within this call.
  autoPickupCoins = parameters.autoPickupCoins;
  if (dropDelay > 0.0f) {
    Invoke(kDrop, dropDelay);
  } else {
    Drop();
  }
}

void DropItem::OnRescued() {
  if (dropOnRescued) ScheduleDrop();
}

void DropItem::OnPickedUp() {
  if (dropOnPickedUp) ScheduleDrop();
}

void DropItem::ScheduleDrop() {
  // No killing hit here, so a value left by an earlier one must not carry over.
  autoPickupCoins = false;
  Invoke(kDrop, dropDelay);
}

void DropItem::Drop() {
  if (dropObjects.empty()) return;
  const float r = engine::Random::value();
  // A roll of exactly 0 is not above a chance of 0, hence the separate test.
  if (r > dropChance || dropChance == 0.0f) return;
  const int i = engine::Random::Range(0, static_cast<int>(dropObjects.size()));
  Drop(Live(dropObjects[static_cast<std::size_t>(i)]));
}

engine::GameObject* DropItem::Drop(const engine::GameObject* templ) {
  if (!templ) {
    engine::Log::Warning("{} {}.OnKill(): Trying to drop null object.", gameObject()->name(), GetClass().name());
    return nullptr;
  }
  // Uses the position at the time of the drop, not of the trigger.
  return ObjectPoolManager::InstantiatePooled(templ, transform()->position() + dropOffset, transform()->rotation());
}

void RegisterDropItemClass() {
  using D = DropItem;
  engine::ClassDB::Class<D, engine::Behaviour>("DropItem")
      .Field("dropObjects", &D::dropObjects)
      .Field("dropChance", &D::dropChance)
      .Field("dropOnDeath", &D::dropOnDeath)
      .Field("dropOnRescued", &D::dropOnRescued)
      .Field("dropOnPickedUp", &D::dropOnPickedUp)
      .Field("dropDelay", &D::dropDelay)
      .Field("dropOffset", &D::dropOffset)
      .Field("autoPickupCoinsOverride", &D::autoPickupCoinsOverride)
      .Field("autoPickupCoins", &D::autoPickupCoins)
      .Method("OnDamaged", &D::OnDamaged)
      .Method("OnRescued", &D::OnRescued)
      .Method("OnPickedUp", &D::OnPickedUp)
      .Method("Drop", static_cast<void (D::*)()>(&D::Drop));
}

}  // namespace game
