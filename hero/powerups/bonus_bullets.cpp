/*
 * Gives the hero's gun bonus bullets for a set stretch of game time. OnUseItem, reached by message
 * from the HUD button, starts the bonus or restarts its countdown. Update then counts up, hands
 * the time left to the button and ends in BonusOver, which reports back with "OnItemUseOver". The
 * running flag and the timer are kept across a level load, so OnPostLoad2 has to fetch the new
 * hero's components and switch his bonus bullets on.
 */
#include "hero/powerups/bonus_bullets.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/info_message.h"

namespace game {
namespace {

const engine::Name kOnItemUseOver("OnItemUseOver");

}  // namespace

void BonusBullets::Awake() { InitialisationController::RegisterPostLoadMessageObject2(this, &BonusBullets::OnPostLoad2); }

void BonusBullets::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &BonusBullets::OnPostLoad2);
}

void BonusBullets::OnPostLoad2() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  // With no hero in the level both references become null, and the Live checks further on skip his
  // part.
  playerShooting = hero ? hero->GetComponent<PlayerShooting>() : nullptr;
  playerAnimation = hero ? hero->GetComponent<PlayerAnimation>() : nullptr;
  // The timer is left alone here, so the new hero gets just the time that remained.
  if (PlayerShooting* shooting = Live(playerShooting); shooting && bonusBulletsOn) shooting->ActivateBonusBullets();
}

void BonusBullets::Start() { message = InfoMessage::GetInstance(); }

void BonusBullets::OnUseItem() {
  // A use while the bonus runs skips the activation and the effect but still restarts the
  // countdown: with 20 seconds, a second use at 15 ends the bonus at 35, not at 40.
  if (!bonusBulletsOn) {
    PlayerShooting* shooting = Live(playerShooting);
    if (shooting) shooting->ActivateBonusBullets();
    const PlayerGun* gun = shooting ? shooting->CurrentGun() : nullptr;
    if (const engine::GameObject* effect = Live(playerPowerUpEffect); effect && gun)
      ObjectPoolManager::InstantiatePooled(effect, gun->transform()->position(), gun->transform()->rotation());
    bonusBulletsOn = true;
  }
  if (PlayerAnimation* animation = Live(playerAnimation); animation && !animation->Blocking())
    animation->CrossFadeAnimation(PlayerAnimationType::NewWeapon, false);
  timer = 0.0f;
  if (ConsumableItemHUDButton* button = Live(hudButton)) button->SetTimer(bonusBulletTime);
  if (InfoMessage* banner = Live(message)) banner->Display("SUPER AMMO", true, true);
  InGameAchievementManager::ReportAchievement("super_ammo", 1);
}

void BonusBullets::Update() {
  if (!bonusBulletsOn) return;
  timer += engine::Time::deltaTime();
  // The last step usually overshoots: at 20.01 of 20 seconds the button is handed -0.01, which it
  // rounds up to "0".
  if (timer > bonusBulletTime) BonusOver();
  if (ConsumableItemHUDButton* button = Live(hudButton)) button->SetTimer(bonusBulletTime - timer);
}

void BonusBullets::BonusOver() {
  if (PlayerShooting* shooting = Live(playerShooting)) shooting->DeactivateBonusBullets();
  bonusBulletsOn = false;
  gameObject()->SendMessage(kOnItemUseOver, engine::SendMessageOptions::DontRequireReceiver);
}

void RegisterBonusBulletsClass() {
  using B = BonusBullets;
  engine::ClassDB::Class<B, engine::Behaviour>("BonusBullets")
      .Field("bonusBulletTime", &B::bonusBulletTime)
      .Field("hudButton", &B::hudButton)
      .Field("playerPowerUpEffect", &B::playerPowerUpEffect)
      .Method("OnUseItem", &B::OnUseItem)
      .Method("BonusOver", &B::BonusOver)
      .Method("ResetPowerUp", &B::ResetPowerUp);
}

}  // namespace game
