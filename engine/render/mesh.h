#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/render/aabb.h"

namespace engine {

// How much each of up to four bones moves one vertex.
struct BoneWeight {
  int boneIndex0 = 0;
  int boneIndex1 = 0;
  int boneIndex2 = 0;
  int boneIndex3 = 0;
  float weight0 = 0.0f;
  float weight1 = 0.0f;
  float weight2 = 0.0f;
  float weight3 = 0.0f;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// A mesh asset: vertices with their colours, two UV sets and normals, triangle indices, bone weights
// and bind poses, and local bounds. Setting the vertices recalculates the bounds; writing the other
// arrays does not touch them. Setters copy into the arrays already held, so rewriting a mesh of the
// same size allocates nothing.
class Mesh final : public Object {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name(std::move(name)) {}
  // Everything, bone weights and bind poses included, under a new identity (unregistered until
  // adopted).
  Mesh(const Mesh& other);

  std::string name;

  [[nodiscard]] const std::string& GetName() const override { return name; }

  [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::span<const Vector3> vertices);
  [[nodiscard]] const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::span<const Color> colors) { colors_.assign(colors.begin(), colors.end()); }
  [[nodiscard]] const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::span<const Vector2> uv) { uv_.assign(uv.begin(), uv.end()); }
  [[nodiscard]] const std::vector<Vector2>& uv2() const { return uv2_; }
  void SetUV2(std::span<const Vector2> uv) { uv2_.assign(uv.begin(), uv.end()); }
  [[nodiscard]] const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::span<const Vector3> normals) { normals_.assign(normals.begin(), normals.end()); }
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
  // Three indices per triangle, each naming a vertex; a count that is not a multiple of three or an
  // index out of range is logged and the old triangles are kept.
  void SetTriangles(std::span<const int> triangles);
  [[nodiscard]] const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::span<const BoneWeight> weights) { boneWeights_.assign(weights.begin(), weights.end()); }
  [[nodiscard]] const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::span<const Matrix4x4> poses) { bindposes_.assign(poses.begin(), poses.end()); }

  [[nodiscard]] int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // The local box around the vertices (a box of no size at the origin when there are none).
  [[nodiscard]] const Aabb& bounds() const { return bounds_; }
  void SetBounds(const Aabb& bounds) { bounds_ = bounds; }
  void RecalculateBounds();

  // Drops the geometry (vertices, colours, UVs, normals, triangles, bone weights) and the bounds;
  // the bind poses belong to the skeleton and stay.
  void Clear();
  // Headless meshes need no hint for frequent updates.
  void MarkDynamic() {}

 private:
  friend void RegisterMeshClass();
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  Aabb bounds_;
};

}  // namespace engine
