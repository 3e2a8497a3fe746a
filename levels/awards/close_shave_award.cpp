/*
 * Shows a callout when a bullet enters the trigger while the cover controller has only just
 * started ignoring collisions. Awake fetches that controller from the same object, and without it
 * OnTriggerEnter spawns nothing.
 */
#include "levels/awards/close_shave_award.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "framework/utilities/live.h"
#include "hero/combat/player_cover_controller.h"
#include "levels/awards/award_callouts.h"

namespace game {

void CloseShaveAward::Awake() { coverController = GetComponent<PlayerCoverController>(); }

void CloseShaveAward::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  const engine::Collider* collider = Live(other);
  if (!collider) return;
  const engine::Transform* parent = collider->transform()->parent();
  // The layer is read from the collider's parent, so a collider without a parent is ignored
  // whatever its own layer.
  if (!parent || !dangerBulletLayer.Contains(parent->gameObject()->layer())) return;
  const PlayerCoverController* cover = Live(coverController);
  // With the default threshold of 0.3 seconds, 0.1 passes and 0.3 itself is already too late.
  if (!cover || !cover->IgnoreCollision() || cover->IgnoreCollisionTime() >= closeShaveTimeThreshold) return;
  award_callouts::Spawn(Live(closeShaveAward), transform()->position() + messageOffset);
}

void RegisterCloseShaveAwardClass() {
  using C = CloseShaveAward;
  engine::ClassDB::Class<C, engine::Behaviour>("CloseShaveAward")
      .Field("dangerBulletLayer", &C::dangerBulletLayer)
      .Field("closeShaveTimeThreshold", &C::closeShaveTimeThreshold)
      .Field("closeShaveAward", &C::closeShaveAward)
      .Field("messageOffset", &C::messageOffset)
      .Field("coverController", &C::coverController);
}

}  // namespace game
