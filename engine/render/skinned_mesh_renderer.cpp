/*
 * Picks the local box of a skinned mesh and registers the class with its fields.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/class_db.h"
#include "engine/render/mesh.h"
#include "engine/render/register_render_types.h"

namespace engine {

bool SkinnedMeshRenderer::LocalBounds(Aabb& local) const {
  local = localBounds;
  // A box equal to the default counts as not set. If there is no mesh either, that empty box is
  // what the caller gets, still with true.
  if (localBounds == Aabb{}) {
    if (const Mesh* mesh = sharedMesh.Get()) local = mesh->bounds();
  }
  return true;
}

void RegisterSkinnedMeshRendererClass() {
  ClassDB::Class<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
      .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
      .Field("localBounds", &SkinnedMeshRenderer::localBounds)
      .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
}

}  // namespace engine
