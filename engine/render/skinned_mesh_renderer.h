#pragma once

#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class Mesh;

// Draws a skinned mesh. Headless there is no skinning: the bounds are `localBounds` carried by the
// object's transform, or the shared mesh's bounds while `localBounds` is left empty (all zero).
class SkinnedMeshRenderer final : public Renderer {
 public:
  Ref<Mesh> sharedMesh;
  Aabb localBounds;
  bool updateWhenOffscreen = false;

 protected:
  bool LocalBounds(Aabb& local) const override;
};

}  // namespace engine
