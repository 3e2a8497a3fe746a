/*
 * Gives the hero the gun set in weapon and plays the new-weapon clip. The shooting and animation
 * components are found at post-load and used when the base reports a collection; the two steps are
 * independent, so either still runs when the other's component is missing.
 */
#include "hero/pickups/pickup_gun.h"

#include "engine/animation/animation_types.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/weapons/player_shooting.h"

namespace game {

void PickupGun::OnPostLoadSpecific() {
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player")) {
    playerShooting = hero->GetComponent<PlayerShooting>();
    playerAnimation = hero->GetComponent<PlayerAnimation>();
  }
  PickupItem::OnPostLoadSpecific();
}

void PickupGun::PickedUpSpecific(engine::GameObject* /*effect1Instance*/, engine::GameObject* /*effect2Instance*/) {
  // A weapon that is not live is passed on as null.
  if (PlayerShooting* shooting = Live(playerShooting)) shooting->InitialiseGun(Live(weapon));
  // While a blocking animation runs only the clip is skipped; the gun has already been changed.
  if (PlayerAnimation* animation = Live(playerAnimation); animation && !animation->Blocking()) {
    // The current animation is recorded before the cross-fade to it is requested.
    animation->currentAnimation = PlayerAnimationType::NewWeapon;
    animation->CrossFadeAnimationInternal(PlayerAnimationType::NewWeapon, false, animation->defaultFadeLength,
                                          engine::QueueMode::CompleteOthers, engine::PlayMode::StopSameLayer, true);
  }
}

void RegisterPickupGunClass() {
  using P = PickupGun;
  engine::ClassDB::Class<P, PickupItem>("PickupGun")
      .Field("weapon", &P::weapon)
      .Field("storeID", &P::storeID)
      .Field("playerShooting", &P::playerShooting)
      .Field("playerAnimation", &P::playerAnimation);
}

}  // namespace game
