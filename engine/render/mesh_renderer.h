#pragma once

#include "engine/render/renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter beside it, or the text of the TextMesh beside it; its bounds are
// that mesh's or that text's local bounds carried into world space.
class MeshRenderer final : public Renderer {
 protected:
  bool LocalBounds(Aabb& local) const override;
};

}  // namespace engine
