#include "hero/register_hero_types.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "hero/animation/player_animation.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/combat/kill_player_on_contact.h"
#include "hero/combat/player_cover_controller.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/save_and_report_score.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/score_on_start.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "hero/drops/register_drop_types.h"
#include "hero/equipment/armory_achievement_trigger.h"
#include "hero/equipment/equipment.h"
#include "hero/equipment/equipment_auto_coin_collector.h"
#include "hero/equipment/equipment_kevlar.h"
#include "hero/equipment/helmet.h"
#include "hero/movement/hero_active_jump.h"
#include "hero/movement/player_movement.h"
#include "hero/pickups/register_pickup_types.h"
#include "hero/player/player_armour_controller.h"
#include "hero/player/player_death.h"
#include "hero/player/player_kevlar.h"
#include "hero/powerups/air_strike.h"
#include "hero/powerups/bomb.h"
#include "hero/powerups/bonus_bullets.h"
#include "hero/powerups/consumable_hud_button_disabler.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/consumable_item_trigger.h"
#include "hero/powerups/hero_time.h"
#include "hero/powerups/robo_invicibility.h"
#include "hero/projectiles/register_projectile_types.h"
#include "hero/statistics/statistics_manager.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"
#include "hero/weapons/weapon_types.h"

namespace game {

void RegisterHeroTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Statistics: the save keys before the counters that carry them.
  RegisterStatisticsManagerTypes();
  // The enums and records of weapons and damage, before the classes that hold them.
  RegisterWeaponTypes();
  RegisterDamageTypes();
  // Counters.
  RegisterStatCounterClass();
  RegisterStatCounterFloatClass();
  RegisterComboCounterClass();
  RegisterAccuracyCounterClass();
  RegisterScoreCounterClass();
  RegisterScoreOnStartClass();
  RegisterSaveAndReportScoreClass();
  RegisterStatisticsManagerClass();
  // Weapons and combat.
  RegisterPlayerGunClass();
  RegisterHealthClass();
  RegisterShootableClass();
  RegisterProjectileTypes();
  // The hero.
  RegisterPlayerAnimationClasses();
  RegisterPlayerMovementClasses();
  RegisterPlayerCoverControllerClass();
  RegisterKillPlayerOnContactClass();
  // Equipment and the hero's armour and death.
  RegisterEquipmentClass();
  RegisterPlayerKevlarClass();
  RegisterEquipmentKevlarClass();
  RegisterHelmetClass();
  RegisterArmoryAchievementTriggerClass();
  RegisterEquipmentAutoCoinCollectorClasses();
  RegisterPlayerArmourControllerClass();
  RegisterPlayerDeathClass();
  // The hero's shooting, after the gun, the equipment and the animation it uses.
  RegisterPlayerShootingClass();
  // The power-ups and their HUD buttons; the swipe jump.
  RegisterConsumableItemHUDButtonClass();
  RegisterConsumableHUDButtonDisablerClass();
  RegisterConsumableItemTriggerClass();
  RegisterHeroTimeClass();
  RegisterAirStrikeClass();
  RegisterBombClass();
  RegisterBonusBulletsClass();
  RegisterRoboInvicibilityClass();
  RegisterHeroActiveJumpClass();
  // Pickups, coin bursts and the coins' collect effects; the loot drops.
  RegisterPickupTypes();
  RegisterDropTypes();
}

}  // namespace game
