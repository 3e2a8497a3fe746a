#pragma once

#include <span>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/renderer.h"

namespace engine {

// A line through its positions, in world space or in the object's local space. Its bounds hold every
// position, grown on each side by half the wider end's width.
class LineRenderer final : public Renderer {
 public:
  std::vector<Vector3> positions;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
  // New positions are at the origin; a negative count is logged and read as 0.
  void SetPositionCount(int count);
  // An index outside the positions is logged and nothing changes.
  void SetPosition(int index, const Vector3& position);
  // The origin (and a log line) for an index outside the positions.
  [[nodiscard]] Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> points) { positions.assign(points.begin(), points.end()); }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
  }

 protected:
  [[nodiscard]] Aabb WorldBounds() const override;
};

}  // namespace engine
