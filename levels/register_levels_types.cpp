/*
 * Gathers the registration of the level code's classes in one function, so that start-up code
 * needs a single call instead of knowing each header. The function runs straight through a fixed
 * list of calls, grouped by subject, and a flag makes every later call do nothing. Most calls
 * cover one class, while the props are registered in groups by their own files. The includes are
 * in alphabetical order and the calls are not, so a new class needs an entry in both places: its
 * header above and its call in the fitting group.
 */
#include "levels/register_levels_types.h"

#include "levels/arena/charlie_zone_arena_activator.h"
#include "levels/arena/charlie_zone_set.h"
#include "levels/awards/barrel_awards.h"
#include "levels/awards/charlie_awards.h"
#include "levels/awards/charlie_kill_achievements.h"
#include "levels/awards/chicken_awards.h"
#include "levels/awards/close_shave_award.h"
#include "levels/awards/multi_hit_callout.h"
#include "levels/awards/multi_kill.h"
#include "levels/cameras/callout_placement.h"
#include "levels/cameras/camera_control_free.h"
#include "levels/cameras/camera_control_orbit.h"
#include "levels/cameras/camera_follow_y_zone.h"
#include "levels/cameras/camera_shake.h"
#include "levels/cameras/setup_camera.h"
#include "levels/cameras/shake_camera_effect.h"
#include "levels/cameras/temp_focus.h"
#include "levels/cameras/vignette_manager.h"
#include "levels/effects/recycle_after.h"
#include "levels/effects/send_on_visible_messages.h"
#include "levels/effects/set_piece_trigger.h"
#include "levels/effects/sleep_on_start.h"
#include "levels/effects/water_splash_on_contact.h"
#include "levels/enemies/bike_death.h"
#include "levels/enemies/bike_rider.h"
#include "levels/enemies/boss_phase.h"
#include "levels/enemies/bullet.h"
#include "levels/enemies/charlie_animation.h"
#include "levels/enemies/charlie_bullet.h"
#include "levels/enemies/charlie_death.h"
#include "levels/enemies/charlie_hat_activator.h"
#include "levels/enemies/charlie_hat_shot.h"
#include "levels/enemies/charlie_homing_missile.h"
#include "levels/enemies/charlie_set.h"
#include "levels/enemies/charlie_shooting.h"
#include "levels/enemies/charlie_tank_death.h"
#include "levels/enemies/charlie_trigger.h"
#include "levels/enemies/charlie_zone.h"
#include "levels/enemies/final_boss_body_death.h"
#include "levels/enemies/hostage_free.h"
#include "levels/enemies/hostage_zone.h"
#include "levels/enemies/multi_phase_boss_controller.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/game_modes/game_mode_settings.h"
#include "levels/game_modes/game_modes.h"
#include "levels/level_data.h"
#include "levels/level_data_loaded_listener.h"
#include "levels/level_end/chopper_reached.h"
#include "levels/level_objects/cover.h"
#include "levels/level_objects/spawn.h"
#include "levels/level_objects/spawn_object.h"
#include "levels/level_objects/speed_modifier.h"
#include "levels/level_objects/ui_element_enabler.h"
#include "levels/level_objects/unlock_level.h"
#include "levels/level_records/chapter_highscore_display.h"
#include "levels/level_records/chapter_medal_counter.h"
#include "levels/level_records/game_mode_highscore_display.h"
#include "levels/level_records/game_mode_medal_counter.h"
#include "levels/level_records/game_mode_selector.h"
#include "levels/level_records/medal_display.h"
#include "levels/level_records/mode_select_unlock_item.h"
#include "levels/level_records/target_score_display.h"
#include "levels/level_start/chopper_drop_off.h"
#include "levels/lighting/day_night_cycle.h"
#include "levels/persistant_level_data_manager.h"
#include "levels/props/animated_props.h"
#include "levels/props/level_props.h"
#include "levels/time_control/dramatic_slow_time.h"
#include "levels/time_control/slow_time_controller.h"
#include "levels/time_control/slow_time_zone.h"
#include "levels/timers/timebomb_timer.h"
#include "levels/timers/timer.h"

namespace game {

// Takes nothing and returns nothing, so a caller learns neither whether this call did the work nor
// whether an earlier one had. It may be called from several places without coordination, as long
// as the calls come one after another: the flag is a plain bool and does no locking.
void RegisterLevelsTypes() {
  static bool done = false;
  if (done) return;
  // Set before the first registration rather than after the last, so if one of the calls below led
  // back here, it would return at once instead of starting the list again.
  done = true;
  // Game modes: the enum and the settings record before the manager that holds them.
  RegisterGameModesEnum();
  // Keep these two in this order when adding to the group: the manager has a member of the
  // record's type, so the record's description has to exist by the time the manager's is built.
  RegisterGameModeSettingsRecord();
  RegisterGameModeManagerClass();
  // Enemies and their awards.
  RegisterCharlieAnimationClass();
  RegisterCharlieSetClass();
  RegisterCharlieShootingClass();
  RegisterBulletClass();
  RegisterCharlieBulletClass();
  RegisterCharlieHomingMissileClass();
  RegisterCharlieDeathClass();
  RegisterCharlieTankDeathClass();
  RegisterCharlieHatActivatorClass();
  RegisterCharlieHatShotClass();
  RegisterBikeRiderClass();
  RegisterBikeDeathClass();
  RegisterCharlieAwardsClass();
  // Zones, sets, hostages and bosses.
  RegisterCharlieTriggerClass();
  RegisterCharlieZoneClass();
  RegisterHostageFreeClass();
  RegisterHostageZoneClass();
  RegisterBossPhaseClass();
  RegisterMultiPhaseBossControllerClass();
  RegisterFinalBossBodyDeathClass();
  // The awards from here to the end of the group sit apart from RegisterCharlieAwardsClass above,
  // so look in both groups when checking whether an award is registered.
  RegisterChickenAwardsClass();
  RegisterBarrelAwardsClass();
  RegisterCloseShaveAwardClass();
  RegisterMultiHitCalloutClass();
  RegisterMultiKillClass();
  RegisterCharlieKillAchievementsClass();
  // Level end.
  RegisterChopperReachedClass();
  // Level table.
  RegisterLevelDataClass();
  RegisterLevelDataLoadedListenerClass();
  RegisterPersistantLevelDataManagerClass();
  // Level record displays.
  RegisterMedalDisplayClass();
  RegisterChapterHighscoreDisplayClass();
  RegisterChapterMedalCounterClass();
  RegisterGameModeHighscoreDisplayClass();
  RegisterGameModeMedalCounterClass();
  RegisterTargetScoreDisplayClass();
  RegisterGameModeSelectorClass();
  RegisterModeSelectUnlockItemClass();
  // Level objects.
  RegisterSpawnObjectClass();
  RegisterCoverClass();
  RegisterSpawnClass();
  RegisterSpeedModifierClass();
  RegisterUIElementEnablerClass();
  RegisterUnlockLevelClass();
  // Effects and set pieces.
  RegisterRecycleAfterClass();
  RegisterSetPieceTriggerClass();
  RegisterSendOnVisibleMessagesClass();
  RegisterSleepOnStartClass();
  RegisterWaterSplashOnContactClass();
  // Arenas.
  RegisterCharlieZoneSetClass();
  RegisterCharlieZoneArenaActivatorClass();
  // Level start.
  RegisterChopperDropOffClass();
  // Time control.
  RegisterSlowTimeControllerClass();
  RegisterSlowTimeZoneClass();
  RegisterDramaticSlowTimeClass();
  // Props, animated props and lighting.
  RegisterLevelPropClasses();
  // The blades, synchronised clips, tank tracks, engine sound, rotation, blob shadow and render
  // layer share this one function, declared at the end of animated_props.h.
  RegisterAnimatedPropClasses();
  RegisterLightingClasses();
  // Cameras.
  RegisterTempFocusClass();
  RegisterSetupCameraClass();
  RegisterVignetteManagerClass();
  RegisterCameraShakeClass();
  RegisterShakeCameraEffectClass();
  RegisterCameraFollowYZoneClass();
  RegisterCalloutPlacementClass();
  RegisterCameraControlOrbitClass();
  RegisterCameraControlFreeClass();
  // Timers.
  RegisterTimerClass();
  // A call added after this one is still covered by the guard at the top, so it too runs once per
  // process.
  RegisterTimebombTimerClass();
}

}  // namespace game
