/*
 * Dresses the hero with the next missing piece of armour when the pickup is collected. The hero's
 * components are looked up at post-load; the collection then asks the armour controller what is
 * worn, puts on one piece, picks the banner text and plays the clip and the effect.
 */
#include "hero/pickups/pickup_armour.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/player/player_armour_controller.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {

void PickupArmour::OnPostLoadSpecific() {
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player")) {
    armourController = hero->GetComponent<PlayerArmourController>();
    playerAnimation = hero->GetComponent<PlayerAnimation>();
  }
  PickupItem::OnPostLoadSpecific();
}

void PickupArmour::PickedUpSpecific(engine::GameObject* /*effect1Instance*/, engine::GameObject* /*effect2Instance*/) {
  PlayerArmourController* armour = Live(armourController);
  // The base has already hidden the pickup by now, so without a controller it is used up with no
  // armour given, and the base still shows the message it holds.
  if (!armour) return;
  InGameAchievementManager::ReportAchievement("armour_pickup", 1);

  // The vest always goes on before the helmet.
  engine::Transform* anchor = armour->transform();
  if (!armour->HasKevlarOn()) {
    // The base reads pickupMessage after this method returns, so a text set here is the one
    // displayed. An empty override keeps the current text.
    if (!kevlarMessage.empty()) pickupMessage = kevlarMessage;
    armour->PutOnKevlar();
    if (engine::Transform* node = armour->KevlarParticlesSpawn()) anchor = node;
  } else if (armour->HasHelmet()) {
    // An empty message makes the base skip the banner.
    pickupMessage.clear();
  } else {
    if (!helmetMessage.empty()) pickupMessage = helmetMessage;
    armour->PutOnHelmet(Live(armour->startingHelmet));
    if (engine::Transform* node = armour->HelmetParticlesSpawn()) anchor = node;
  }

  if (PlayerAnimation* animation = Live(playerAnimation); animation && !animation->Blocking()) {
    animation->currentAnimation = PlayerAnimationType::NewWeapon;
    animation->PlayAnimationInternal(PlayerAnimationType::NewWeapon, false, true);
  }
  // The effect appears at the particle node of the piece just put on, or at the hero's own
  // transform when there is no such node, and is then parented to the hero so that it moves with
  // him.
  if (engine::GameObject* effect = Live(armourAddedEffect)) {
    if (engine::GameObject* added = ObjectPoolManager::InstantiatePooled(effect, anchor->position(), anchor->rotation()))
      added->transform()->SetParent(armour->transform(), true);
  }
}

void RegisterPickupArmourClass() {
  using P = PickupArmour;
  engine::ClassDB::Class<P, PickupItem>("PickupArmour")
      .Field("helmetMessage", &P::helmetMessage)
      .Field("kevlarMessage", &P::kevlarMessage)
      .Field("armourAddedEffect", &P::armourAddedEffect)
      .Field("armourController", &P::armourController)
      .Field("playerAnimation", &P::playerAnimation);
}

}  // namespace game
