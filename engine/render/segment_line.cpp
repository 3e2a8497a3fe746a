/*
 * Turns pairs of world-space points into quads of a fixed screen width, held in one dynamic mesh.
 * The constructor settles the number of segments, fills the colours, texture coordinates and
 * triangle indices, and makes the mesh and its scene object in the current world. After that,
 * callers edit the arrays in place, and nothing reaches the mesh until Draw3D() or the matching
 * upload call runs. Draw3D() projects both ends to the screen, widens them there and takes the
 * corners back to the object's local space, so it has to run again after the points, the width,
 * the camera or the object change.
 */
#include "engine/render/segment_line.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// NaN and infinity fail the test along with negative numbers, so width_ stays finite and at least
// 0, which the offsets in Draw3D() count on.
float CheckedWidth(float pixels, const std::string& name, const char* method) {
  if (std::isfinite(pixels) && pixels >= 0.0f) return pixels;
  Log::Error("SegmentLine.{}(): the line \"{}\" was given the width {}, which is none; 0 is used", method, name, pixels);
  return 0.0f;
}

}  // namespace

// name_ is declared before width_ and so is initialised first; CheckedWidth() reads the member
// because the parameter has been moved from by then.
SegmentLine::SegmentLine(std::string name, std::span<const Vector3> points, const Color& color, Material* material,
                         float width)
    : name_(std::move(name)), width_(CheckedWidth(width, name_, "SegmentLine")) {
  if (points.size() % 2 != 0) {
    Log::Error("SegmentLine.SegmentLine(): the line \"{}\" was given {} points, which is no pair per segment; the last "
               "was left out",
               name_, points.size());
    points = points.first(points.size() - 1);
  }
  const std::size_t segments = points.size() / 2;
  const std::size_t vertices = segments * kVerticesPerSegment;
  points_.assign(points.begin(), points.end());
  colors_.assign(vertices, color);
  uvs_.resize(vertices);
  vertices_.resize(vertices);
  std::vector<int> triangles;
  triangles.reserve(segments * 6);
  for (std::size_t k = 0; k < segments; ++k) {
    const auto v = static_cast<int>(k * kVerticesPerSegment);
    uvs_[v] = {0.0f, 0.0f};
    uvs_[v + 1] = {0.0f, 1.0f};
    uvs_[v + 2] = {1.0f, 0.0f};
    uvs_[v + 3] = {1.0f, 1.0f};
    // Two triangles share the diagonal between corners 1 and 2. Segment 1 starts at v = 4 and
    // gives 4, 6, 5 and 6, 7, 5.
    for (const int corner : {0, 2, 1, 2, 3, 1}) triangles.push_back(v + corner);
  }

  World* world = World::Current();
  if (!world) {
    Log::Error("SegmentLine.SegmentLine(): there is no world to make the line \"{}\" in; it draws nothing", name_);
    // Both handles stay empty here, so drawing and uploading return early, while the point, colour
    // and uv arrays are already filled and can still be read and written.
    return;
  }
  auto owned = std::make_unique<Mesh>(name_);
  owned->MarkDynamic();
  for (std::size_t k = 0; k < segments; ++k) {
    // Corners 0 and 1 take the start and 2 and 3 the end, so the quads have no area until the
    // first Draw3D().
    for (int corner = 0; corner < kVerticesPerSegment; ++corner)
      vertices_[k * kVerticesPerSegment + corner] = points_[2 * k + (corner < 2 ? 0 : 1)];
  }
  owned->SetVertices(vertices_);
  owned->SetTriangles(triangles);
  owned->SetUV(uvs_);
  owned->SetColors(colors_);
  Mesh* mesh = world->AdoptAsset(std::move(owned));
  mesh_ = mesh;

  GameObject* object = world->CreateGameObject(name_);
  object->AddComponent<MeshFilter>()->SetMesh(mesh);
  object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  object_ = object;
}

GameObject* SegmentLine::gameObject() const { return object_.Get(); }

Mesh* SegmentLine::mesh() const { return mesh_.Get(); }

void SegmentLine::SetLineWidth(float pixels) { width_ = CheckedWidth(pixels, name_, "SetLineWidth"); }

void SegmentLine::Draw3D(const Camera* camera) {
  Mesh* mesh = mesh_.Get();
  const GameObject* object = object_.Get();
  if (!mesh || !object) return;
  if (!camera) camera = Camera::main();
  if (!camera) {
    if (!reportedNoCamera_) {
      Log::Error("SegmentLine.Draw3D(): there is no camera to draw the line \"{}\" for; it keeps its last shape", name_);
      reportedNoCamera_ = true;
    }
    return;
  }
  const CameraProjection view = camera->Projection();
  // Once per draw: inverting the object's matrix for every vertex took half the time of the draw.
  const Matrix4x4 toLocal = object->transform()->worldToLocalMatrix();
  // w = 1 lets the translation of the matrix apply. The mesh is drawn through the object's
  // transform, which this undoes in advance.
  const auto local = [&toLocal](const Vector3& world) { return Vector3(toLocal * Vector4(world, 1.0f)); };
  const float half = width_ * 0.5f;
  for (std::size_t k = 0; k < points_.size() / 2; ++k) {
    const Vector3& from = points_[2 * k];
    const Vector3& to = points_[2 * k + 1];
    Vector3* quad = &vertices_[k * kVerticesPerSegment];
    const glm::vec3 a = camera_math::WorldToScreenPoint(view, from);
    const glm::vec3 b = camera_math::WorldToScreenPoint(view, to);
    const glm::vec2 along = glm::vec2(b) - glm::vec2(a);
    const float length = glm::length(along);
    // The length is a divisor below, so zero, infinite and NaN lengths must be turned away here.
    const bool shown = a.z > 0.0f && b.z > 0.0f && std::isfinite(length) && length > 0.0f;
    if (!shown) {
      // The corners are still written, as the quad from an earlier draw would otherwise stay
      // visible.
      quad[0] = quad[1] = local(from);
      quad[2] = quad[3] = local(to);
      continue;
    }
    // Left of the direction on the screen, half the width out to each side.
    const glm::vec2 side = glm::vec2(-along.y, along.x) * (half / length);
    // With along = (30, 40) and a width of 4, the length is 50, half is 2 and side is (-1.6, 1.2),
    // which is 2 pixels long. The zero z keeps the corners at the screen depth of their own end.
    const glm::vec3 offset(side, 0.0f);
    quad[0] = local(camera_math::ScreenToWorldPoint(view, a + offset));
    quad[1] = local(camera_math::ScreenToWorldPoint(view, a - offset));
    quad[2] = local(camera_math::ScreenToWorldPoint(view, b + offset));
    quad[3] = local(camera_math::ScreenToWorldPoint(view, b - offset));
  }
  mesh->SetVertices(vertices_);
}

void SegmentLine::UploadColors() {
  if (Mesh* mesh = mesh_.Get()) mesh->SetColors(colors_);
}

void SegmentLine::UploadUVs() {
  if (Mesh* mesh = mesh_.Get()) mesh->SetUV(uvs_);
}

}  // namespace engine
