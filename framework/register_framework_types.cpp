/*
 * Fills the class table with the framework's types by calling one registration function after
 * another, once per process. The calls are grouped by area, and the order matters where one type's
 * fields use another: enums and records go in ahead of the components that hold them. Each
 * function lives beside its class and describes that class's fields and methods, so this list
 * decides only what is registered and when.
 */
#include "framework/register_framework_types.h"

#include "framework/animation/animation_setup.h"
#include "framework/animation/realtime_animation.h"
#include "framework/audio/register_framework_audio_types.h"
#include "framework/build_config/aspect_ratios.h"
#include "framework/build_config/build_parameters.h"
#include "framework/build_config/build_restrictions.h"
#include "framework/build_config/build_values.h"
#include "framework/build_config/render_queue_sorter.h"
#include "framework/build_config/restrictions.h"
#include "framework/cameras/aspect_to_fov.h"
#include "framework/cameras/camera_settings.h"
#include "framework/cameras/camera_vignette.h"
#include "framework/cameras/clamp_camera_aspect.h"
#include "framework/cameras/lens_flare_fast_fade.h"
#include "framework/cameras/position_from_aspect.h"
#include "framework/cameras/rotation_from_aspect.h"
#include "framework/cameras/screen_shot_helper.h"
#include "framework/cameras/static_batch.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "framework/invoker/invoker.h"
#include "framework/invoker/invoker_component.h"
#include "framework/localisation/localised_text_mesh.h"
#include "framework/particles/particle_system_helper.h"
#include "framework/particles/real_time_particles.h"
#include "framework/particles/shared_particle_emitter.h"
#include "framework/particles/shared_particle_manager.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/crc_tool.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/pooling/recycle_object.h"
#include "framework/pooling/trail_manager.h"
#include "framework/scene_behaviours/activate_script.h"
#include "framework/scene_behaviours/activate_ui_element.h"
#include "framework/scene_behaviours/automatic_invoke.h"
#include "framework/scene_behaviours/blinker.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/scene_behaviours/collision_triggered_invoke.h"
#include "framework/scene_behaviours/effects_choreograph.h"
#include "framework/scene_behaviours/elevator.h"
#include "framework/scene_behaviours/enable_scripts.h"
#include "framework/scene_behaviours/face_me.h"
#include "framework/scene_behaviours/fixed_up_vector.h"
#include "framework/scene_behaviours/follow_rotation_xyz.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/scene_behaviours/follow_xyzs.h"
#include "framework/scene_behaviours/ground.h"
#include "framework/scene_behaviours/initial_velocity.h"
#include "framework/scene_behaviours/interpolate_movement.h"
#include "framework/scene_behaviours/invoke_on_start.h"
#include "framework/scene_behaviours/linked_destroy.h"
#include "framework/scene_behaviours/look_at_xyz.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/startup/initialisation_parameters.h"
#include "framework/time/delta_realtime.h"
#include "framework/time/pause_game_control.h"
#include "framework/time/pause_game_control_helper.h"
#include "framework/utilities/cached_tag.h"
#include "framework/utilities/min_max_value.h"

namespace game {

// Explicit calls give a fixed order, which static initialisers spread over several source files
// would not. To add a type, include its header and call its function in the fitting group, after
// the types its fields use.
void RegisterFrameworkTypes() {
  // Kept across calls, so a second call returns at once and no type is registered twice.
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that came back here during registration would return
  // instead of starting the list again.
  done = true;
  // Build configuration: enums and records before the components whose fields use them.
  RegisterBuildValueEnums();
  RegisterAspectRatioEnum();
  // The record precedes the build parameter and build restriction classes, following the rule for
  // this group.
  RegisterRestrictionsRecord();
  RegisterBuildParametersClass();
  RegisterBuildRestrictionsClass();
  RegisterRenderQueueSorterClass();
  // Persistence.
  RegisterCRCToolTypes();
  RegisterCRCCheckManagerClass();
  RegisterSaveGameManagerClass();
  // Localisation.
  RegisterLocalisedTextMeshClass();
  // Start-up, tags, clocks and pause, input, value helpers.
  RegisterInitialisationParametersClass();
  RegisterInitialisationControllerClass();
  RegisterCachedTagClass();
  RegisterDeltaRealtimeClass();
  RegisterPauseGameControlClass();
  RegisterPauseGameControlHelperClass();
  // Record first again: the input data goes in ahead of the input manager.
  RegisterInputDataRecord();
  RegisterInputManagerClass();
  // A value record, in place before the audio, pooling and scene groups that follow.
  RegisterMinMaxValueRecord();
  // Music, ambience, volume settings, sound triggers and players.
  RegisterFrameworkAudioTypes();
  // Invoker events, pooling, shared particles, small scene behaviours.
  RegisterInvokerTypes();
  // Comes after the invoker types and well before the scene components that hold references to it,
  // such as AutomaticInvoke with its four event fields.
  RegisterInvokerComponentClass();
  RegisterObjectPoolClass();
  RegisterObjectPoolManagerClass();
  // Registers the RecycleWhen enum too, just before the class, so that enum needs no call of its
  // own here.
  RegisterRecycleObjectClass();
  RegisterDynamicBinClass();
  // Trails draw on the pool manager, the recycler and the dynamic bin, all of which are registered
  // by this point.
  RegisterTrailManagerClass();
  RegisterSharedParticleManagerClass();
  RegisterSharedParticleEmitterClass();
  RegisterParticleSystemHelperClass();
  RegisterRealTimeParticlesClass();
  RegisterBlinkerClass();
  // Adds its BlinkEvent enum and then the class. It follows Blinker, the component it looks for on
  // the effects it takes from the pool.
  RegisterBlinkerParametersClass();
  RegisterInitialVelocityClass();
  RegisterInterpolateMovementClass();
  RegisterLinkedDestroyClass();
  RegisterEffectsChoreographClass();
  RegisterElevatorClass();
  RegisterEnableScriptsClass();
  RegisterGroundClass();
  // Follow and look-at behaviours.
  RegisterFollowXYZClass();
  RegisterFollowRotationXYZClass();
  RegisterFollowXYZsClass();
  RegisterLookAtXYZClass();
  RegisterFixedUpVectorClass();
  RegisterFaceMeClass();
  // Clip animation set-up and real-time animation.
  RegisterAnimationSetupClass();
  RegisterRealtimeAnimationClass();
  // Camera and aspect behaviours.
  RegisterCameraSettingsRecord();
  // The camera settings record is already in the table when the camera components begin.
  RegisterAspectToFOVClass();
  RegisterPositionFromAspectClass();
  RegisterRotationFromAspectClass();
  RegisterCameraVignetteClass();
  RegisterLensFlareFastFadeClass();
  RegisterStaticBatchClass();
  RegisterClampCameraAspectClass();
  RegisterScreenShotHelperClass();
  // Invoker-driven scene components.
  RegisterCollisionTriggeredInvokeClass();
  // Its fields are references to InvokerComponent, registered with the invoker events above.
  RegisterAutomaticInvokeClass();
  RegisterActivateScriptClass();
  RegisterInvokeOnStartClass();
  // Its uiElement field refers to a UIElement, a type that comes from the ui folder and not from
  // the framework.
  RegisterActivateUIElementClass();
}

}  // namespace game
