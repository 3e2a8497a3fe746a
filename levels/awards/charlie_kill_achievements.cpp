/*
 * Reports achievement events for an enemy killed with a weapon; one death can trigger several, as
 * the checks in OnDamaged don't exclude each other. Awake registers for the post-load message,
 * OnPostLoad finds the player's components and restarts the shared id counter, and Start takes
 * this enemy's number from it. The numbering of a scene begins at 0 only if its post-load comes
 * before the Start calls.
 */
#include "levels/awards/charlie_kill_achievements.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/scene/scene_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"
#include "hero/player/player_armour_controller.h"
#include "hero/power_ups/hero_time.h"
#include "levels/game_modes/game_mode_manager.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

std::int32_t g_redCount = 0;
engine::ResetOnWorld reset([] { g_redCount = 0; });

void Report(std::string_view id) { InGameAchievementManager::ReportAchievement(id, 1); }

bool IsSilenced(WeaponType weapon) {
  return weapon == WeaponType::PistolSilenced || weapon == WeaponType::RifleSilenced ||
         weapon == WeaponType::P90Silenced;
}

}  // namespace

std::int32_t CharlieKillAchievements::redCount() { return g_redCount; }

void CharlieKillAchievements::Awake() {
  registeringLate_ = InitialisationController::postLoadingCalled();
  // The flag has to be set before this call, which may run OnPostLoad at once, and cleared after
  // it, so that the scene's own post-load can still zero the count.
  InitialisationController::RegisterPostLoadMessageObject(this, &CharlieKillAchievements::OnPostLoad);
  registeringLate_ = false;
  heroTime = HeroTime::instance();
}

void CharlieKillAchievements::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &CharlieKillAchievements::OnPostLoad);
}

void CharlieKillAchievements::Start() {
  // Build index 3 and the fifth Start give 4 + 3000 = 3004. Every component takes a number, marked
  // or not, so the ids depend on the order of Start calls; a count of 1000 would run into the ids
  // of the next build index.
  reddyID = g_redCount + engine::SceneManager::GetActiveScene().buildIndex * 1000;
  g_redCount += 1;
}

void CharlieKillAchievements::OnPostLoad() {
  if (!registeringLate_) g_redCount = 0;
  playerMovement = TaggedComponent<PlayerMovement>("Player");
  playerArmourController = TaggedComponent<PlayerArmourController>("Player");
}

void CharlieKillAchievements::OnDamaged(OnDamagedParameters& parameters) {
  if (!parameters.killed || parameters.weaponType == WeaponType::None) return;
  const WeaponType weapon = parameters.weaponType;
  if (const PlayerMovement* movement = Live(playerMovement); movement && movement->state == MovementState::Run)
    Report("run_n_gun_1");
  if (parameters.playerJumping) Report("jump_n_gun_1");
  if (const PlayerArmourController* armour = Live(playerArmourController); armour && !armour->HasArmour())
    Report("sgt_six_pack");
  // reddyID is still -1 until Start has run. The id itself goes in as the second argument, where
  // the other reports pass 1.
  if (reddy && GameModeManager::GetLevelsType() != GameModeSettings::LevelsType::Arena && reddyID != -1)
    InGameAchievementManager::ReportAchievement("reddy_for_action", reddyID);
  Report("anvil_of_justice");
  // The table covers values 0 to 22; a weapon value outside it gets no weapon event but can still
  // earn the others.
  const auto index = static_cast<std::size_t>(weapon);
  if (index < kWeaponAchievementIds.size()) Report(kWeaponAchievementIds[index]);
  if (IsSilenced(weapon)) Report("dead_silent");
  if (!spacificCharlieAchievementID.empty()) Report(spacificCharlieAchievementID);
  if (parameters.damageType == DamageType::Explosion) Report("explosives_1");
  if (parameters.bonusBulletsActive) Report("super_ammo_kill");
  if (const HeroTime* time = Live(heroTime); time && time->heroTimeActive) Report("hero_time_kill");
}

void RegisterCharlieKillAchievementsClass() {
  using C = CharlieKillAchievements;
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieKillAchievements")
      .Field("reddy", &C::reddy)
      .Field("reddyID", &C::reddyID)
      .Field("spacificCharlieAchievementID", &C::spacificCharlieAchievementID)
      .Field("heroTime", &C::heroTime)
      .Field("playerArmourController", &C::playerArmourController)
      .Field("playerMovement", &C::playerMovement)
      .Method("OnPostLoad", &C::OnPostLoad)
      .Method("OnDamaged", &C::OnDamaged);
}

}  // namespace game
