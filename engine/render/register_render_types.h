#pragma once

namespace engine {

// Registers every rendering class (components, assets, records and enums) with the class table.
// Idempotent; called through RegisterEngineTypes.
void RegisterRenderTypes();

// One per class, each defined at the bottom of its class's source.
void RegisterAabbRecord();
void RegisterCameraClass();
void RegisterFontClass();
void RegisterLensFlareClass();
void RegisterLightClass();
void RegisterLineRendererClass();
void RegisterMaterialClass();
void RegisterMeshClass();
void RegisterMeshFilterClass();
void RegisterMeshRendererClass();
void RegisterRendererClass();
void RegisterShaderClass();
void RegisterSkinnedMeshRendererClass();
void RegisterSpriteRendererClass();
void RegisterTextMeshClass();
void RegisterTextureClass();
void RegisterTexture2DClass();
void RegisterTrailRendererClass();

}  // namespace engine
