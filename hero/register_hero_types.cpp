#include "hero/register_hero_types.h"

#include "hero/animation/player_animation.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/combat/kill_player_on_contact.h"
#include "hero/combat/player_cover_controller.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "hero/movement/player_movement.h"
#include "hero/statistics/statistics_manager.h"
#include "hero/weapons/player_gun.h"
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
  // Weapons and combat.
  RegisterPlayerGunClass();
  RegisterHealthClass();
  RegisterShootableClass();
  // The hero.
  RegisterPlayerAnimationClasses();
  RegisterPlayerMovementClasses();
  RegisterPlayerCoverControllerClass();
  RegisterKillPlayerOnContactClass();
}

}  // namespace game
