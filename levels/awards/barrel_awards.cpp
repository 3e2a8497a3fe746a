/*
 * Reacts to a barrel's death: OnDamaged reports each kill to the achievements and, for a
 * chain-reaction explosion, also spawns a callout. Awake looks up the body transform that later
 * places it.
 */
#include "levels/awards/barrel_awards.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"
#include "levels/awards/award_callouts.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {

void BarrelAwards::Awake() { rigidbodyNode = award_callouts::FirstBodyTransform(*gameObject()); }

void BarrelAwards::OnDamaged(OnDamagedParameters& parameters) {
  if (!parameters.killed) return;
  // Both tests must hold: a barrel shot directly, or killed in a chain by another damage type,
  // gets the report only.
  if (parameters.chainReaction && parameters.damageType == DamageType::Explosion) {
    award_callouts::Spawn(Live(chainReaction),
                          award_callouts::BodyPosition(rigidbodyNode, *transform()) + awardSpawnOffset);
  }
  InGameAchievementManager::ReportAchievement("destroy_barrel", 1);
}

void RegisterBarrelAwardsClass() {
  using B = BarrelAwards;
  engine::ClassDB::Class<B, engine::Behaviour>("BarrelAwards")
      .Field("chainReaction", &B::chainReaction)
      .Field("awardSpawnOffset", &B::awardSpawnOffset)
      .Field("rigidbodyNode", &B::rigidbodyNode)
      .Method("OnDamaged", &B::OnDamaged);
}

}  // namespace game
