/*
 * Edits a line's list of positions with range checks and computes the world box around it. A
 * negative count or an index out of range is logged and never reaches the vector. WorldBounds
 * reads positions and widths afresh on each call, so edits need no separate bounds update.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/register_render_types.h"

namespace engine {

// Positions that still fit are kept: going from 2 to 4 adds two at the origin, going back drops
// them.
void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Log::Error("LineRenderer.SetPositionCount(): {} is no count of positions, used 0", count);
    count = 0;
  }
  positions.resize(static_cast<std::size_t>(count), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition(): index {} is outside the {} positions of \"{}\", nothing changed", index,
               positionCount(), GetName());
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.GetPosition(): index {} is outside the {} positions of \"{}\", answered the origin",
               index, positionCount(), GetName());
    return Vector3(0.0f);
  }
  return positions[static_cast<std::size_t>(index)];
}

Aabb LineRenderer::WorldBounds() const {
  if (positions.empty()) return PointBounds();
  const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4(1.0f) : transform()->localToWorldMatrix();
  // Starts with no size at the first position, since starting at the origin would stretch the box
  // to it.
  Aabb box{Vector3(toWorld * Vector4(positions.front(), 1.0f)), Vector3(0.0f)};
  for (const Vector3& p : positions) box.Encapsulate(Vector3(toWorld * Vector4(p, 1.0f)));
  // A negative width counts by its size: widths 1 and -3 expand by 3, which is 1.5 on each side.
  box.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
  return box;
}

void RegisterLineRendererClass() {
  ClassDB::Class<LineRenderer, Renderer>("LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace engine
