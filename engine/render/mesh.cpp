/*
 * Holds the geometry arrays of a mesh and keeps the box around its vertices. SetVertices refreshes
 * that box at once, and SetTriangles checks its indices against the vertices held at that moment,
 * so vertices must be set before the triangles that use them. Colours, UVs, normals and weights
 * are taken without comparing their lengths to the vertex count.
 */
#include "engine/render/mesh.h"

#include <glm/glm.hpp>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/render/register_render_types.h"

namespace engine {

// The bounds are copied, not recalculated, so a box given through SetBounds survives. A new member
// must be added to this list by hand.
Mesh::Mesh(const Mesh& other)
    : Object(),
      name(other.name),
      vertices_(other.vertices_),
      colors_(other.colors_),
      uv_(other.uv_),
      uv2_(other.uv2_),
      normals_(other.normals_),
      triangles_(other.triangles_),
      boneWeights_(other.boneWeights_),
      bindposes_(other.bindposes_),
      bounds_(other.bounds_) {}

// Replaces any box set earlier through SetBounds.
void Mesh::SetVertices(std::span<const Vector3> vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  RecalculateBounds();
}

void Mesh::SetTriangles(std::span<const int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh.SetTriangles(): {} indices do not make whole triangles in mesh \"{}\", kept the old triangles",
               triangles.size(), name);
    return;
  }
  // The whole list is checked before anything is written, so a bad index cannot leave the
  // triangles half replaced. With 4 vertices the valid indices are 0 to 3.
  for (const int index : triangles) {
    if (index < 0 || index >= vertexCount()) {
      Log::Error("Mesh.SetTriangles(): index {} is out of range of the {} vertices of mesh \"{}\", kept the old "
                 "triangles",
                 index, vertexCount(), name);
      return;
    }
  }
  triangles_.assign(triangles.begin(), triangles.end());
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Seeding both corners with a real vertex keeps the origin out of the box: vertices (1,0,0) and
  // (3,2,0) give exactly those two as lo and hi.
  Vector3 lo = vertices_.front();
  Vector3 hi = lo;
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Aabb::FromMinMax(lo, hi);
}

// The name stays as well as the bind poses. Emptying a vector keeps its storage, so refilling at
// the same size needs no new allocation.
void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  uv_.clear();
  uv2_.clear();
  normals_.clear();
  triangles_.clear();
  boneWeights_.clear();
  bounds_ = {};
}

void RegisterMeshClass() {
  ClassDB::Record<BoneWeight>("BoneWeight")
      .Field("boneIndex0", &BoneWeight::boneIndex0)
      .Field("boneIndex1", &BoneWeight::boneIndex1)
      .Field("boneIndex2", &BoneWeight::boneIndex2)
      .Field("boneIndex3", &BoneWeight::boneIndex3)
      .Field("weight0", &BoneWeight::weight0)
      .Field("weight1", &BoneWeight::weight1)
      .Field("weight2", &BoneWeight::weight2)
      .Field("weight3", &BoneWeight::weight3);
  // The bind poses are matrices, which content cannot write; code sets them.
  ClassDB::Class<Mesh, Object>("Mesh")
      .Field("name", &Mesh::name)
      .Field("vertices", &Mesh::vertices_)
      .Field("colors", &Mesh::colors_)
      .Field("uv", &Mesh::uv_)
      .Field("uv2", &Mesh::uv2_)
      .Field("normals", &Mesh::normals_)
      .Field("triangles", &Mesh::triangles_)
      .Field("boneWeights", &Mesh::boneWeights_)
      .Field("bounds", &Mesh::bounds_)
      .Method("RecalculateBounds", &Mesh::RecalculateBounds);
}

}  // namespace engine
