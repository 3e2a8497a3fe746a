#pragma once

#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/renderer.h"

namespace engine {

// A trail behind a moving object. At each visibility step an emitting, enabled trail on an active
// object records its object's world position when it has moved at least `minVertexDistance` from the
// last point (or has none), and every point older than `time` seconds of game time goes. The bounds
// hold the points, grown by half the wider end's width.
class TrailRenderer final : public Renderer {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float minVertexDistance = 0.1f;
  bool emitting = true;

  // Drops every point.
  void Clear() { points_.clear(); }
  [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
  // Oldest first; the origin for an index outside the points.
  [[nodiscard]] Vector3 GetPosition(int index) const;

  // Called by the render system once a frame, with the current game time.
  void Advance(double now);

 protected:
  [[nodiscard]] Aabb WorldBounds() const override;

 private:
  struct Point {
    Vector3 position{0.0f};
    double time = 0.0;
  };
  std::vector<Point> points_;
};

}  // namespace engine
