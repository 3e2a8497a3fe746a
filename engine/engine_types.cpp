/*
 * Runs the registration function of each engine area in a fixed order, core classes first, behind
 * a flag that lets only the first call through.
 */
#include "engine/engine_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/core_classes.h"
#include "engine/input/register_input_types.h"
#include "engine/particles/register_particle_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/resources/asset_loaders.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a registration function that led back here would return at once.
  done = true;
  RegisterCoreClasses();
  RegisterInputTypes();
  RegisterAudioTypes();
  RegisterParticleTypes();
  RegisterRenderTypes();
  RegisterAnimationTypes();
  RegisterPhysicsTypes();
  RegisterAssetLoaders();
  // Each engine area adds its own registration function here, one line each.
}

}  // namespace engine
