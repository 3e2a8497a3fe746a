/*
 * Keeps the trail's points oldest first: Advance trims the old end before it may append the
 * current position, and WorldBounds encloses whatever points are left.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/register_render_types.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0.0f);
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Advance(double now) {
  if (!isActiveAndEnabled()) return;
  const double oldest = now - static_cast<double>(time);
  // Points are appended in time order, so the first one young enough ends the expired run. With
  // `time` 5 and `now` 12, points before 7 go and one at exactly 7 stays.
  const auto expired =
      std::find_if(points_.begin(), points_.end(), [oldest](const Point& p) { return p.time >= oldest; });
  points_.erase(points_.begin(), expired);
  // Expiry has already run, so a trail that stopped emitting still shrinks away.
  if (!emitting) return;
  const Vector3 here = transform()->position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back({here, now});
  }
}

Aabb TrailRenderer::WorldBounds() const {
  if (points_.empty()) return PointBounds();
  // Starts on a real point, since a default box could draw the world origin into the bounds.
  Aabb box{points_.front().position, Vector3(0.0f)};
  for (const Point& p : points_) box.Encapsulate(p.position);
  box.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
  return box;
}

void RegisterTrailRendererClass() {
  ClassDB::Class<TrailRenderer, Renderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace engine
