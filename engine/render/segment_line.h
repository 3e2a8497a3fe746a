#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class GameObject;
class Material;
class Mesh;

// Separate straight segments of two points each, drawn as one mesh (so as one batch) with a width
// measured on the screen, in pixels. Segment k runs from points()[2k] to points()[2k + 1] and owns
// the four vertices 4k..4k + 3: its start on the left edge, its start on the right edge, its end on
// the left edge, its end on the right edge (left and right as seen looking from start to end on the
// screen). uvs() and colors() hold one entry per vertex in that order.
//
// The line makes its own scene object (a mesh filter and a mesh renderer with the material) in the
// current world; the object belongs to the scene like any other and the line reads it through a
// handle, so a line outliving its object draws nothing. The arrays keep their sizes for the line's
// life: drawing and uploading write into what is held and allocate nothing.
class SegmentLine {
 public:
  static constexpr int kVerticesPerSegment = 4;

  // One segment per two points; an odd last point is logged and left out. Every vertex takes
  // `color`; the texture runs along each segment, u from 0 to 1, v 0 on the left edge and 1 on the
  // right. A width below 0 is logged and taken as 0.
  SegmentLine(std::string name, std::span<const Vector3> points, const Color& color, Material* material,
              float width);

  SegmentLine(const SegmentLine&) = delete;
  SegmentLine& operator=(const SegmentLine&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  // Null once the object is destroyed.
  [[nodiscard]] GameObject* gameObject() const;
  [[nodiscard]] Mesh* mesh() const;
  [[nodiscard]] int segmentCount() const { return static_cast<int>(points_.size() / 2); }

  // Written freely; drawn and uploaded by the calls below.
  [[nodiscard]] std::span<Vector3> points() { return points_; }
  [[nodiscard]] std::span<const Vector3> points() const { return points_; }
  [[nodiscard]] std::span<Vector2> uvs() { return uvs_; }
  [[nodiscard]] std::span<const Vector2> uvs() const { return uvs_; }
  [[nodiscard]] std::span<Color> colors() { return colors_; }
  [[nodiscard]] std::span<const Color> colors() const { return colors_; }

  [[nodiscard]] float lineWidth() const { return width_; }
  void SetLineWidth(float pixels);

  // Builds the quads from the points as `camera` (the main camera when null) sees them now, in the
  // local space of the line's object. A segment with an end behind the camera, or no length on the
  // screen, folds to its points and shows nothing. Without a camera the mesh keeps its quads (logged
  // once per line).
  void Draw3D(const Camera* camera = nullptr);
  // Hand the colours and texture coordinates to the mesh.
  void UploadColors();
  void UploadUVs();

 private:
  std::string name_;
  std::vector<Vector3> points_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<Vector3> vertices_;  // scratch for Draw3D, one per vertex
  float width_ = 0.0f;
  Ref<GameObject> object_;
  Ref<Mesh> mesh_;
  bool reportedNoCamera_ = false;
};

}  // namespace engine
