/*
 * Runs the registration function of each rendering class in a fixed order, once per process,
 * behind a static flag.
 */
#include "engine/render/register_render_types.h"

namespace engine {

void RegisterRenderTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call would return at once instead of registering
  // everything twice.
  done = true;
  // Assets first, so the components' reference fields name registered classes.
  RegisterAabbRecord();
  RegisterTextureClass();
  RegisterTexture2DClass();
  RegisterShaderClass();
  RegisterMaterialClass();
  RegisterMeshClass();
  RegisterFontClass();
  RegisterCameraClass();
  RegisterRendererClass();
  RegisterMeshRendererClass();
  RegisterSkinnedMeshRendererClass();
  RegisterSpriteRendererClass();
  RegisterLineRendererClass();
  RegisterTrailRendererClass();
  RegisterMeshFilterClass();
  RegisterTextMeshClass();
  RegisterLightClass();
  RegisterLensFlareClass();
}

}  // namespace engine
