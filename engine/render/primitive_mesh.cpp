/*
 * Builds the meshes of the basic shapes from code. MakePrimitiveMesh picks a shape and feeds a
 * Builder, which gathers vertices and indices from flat faces, rings around Y and discs, then
 * Finish moves the result into a Mesh. Round shapes share the same side and ring counts.
 */
#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

namespace {

// The three vertex arrays grow together through Add, so one index fits them all; Add answers the
// index of the vertex just added.
struct Builder {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(vertices.size()) - 1;
  }
  // A quad from its four corners in order around it.
  void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

  // u and v are half edges, so the face spans twice their length. Swapping them or negating one
  // flips the winding, so the normal must change with it: here it points along v cross u.
  void Face(const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& normal) {
    const int a = Add(centre - u - v, normal, {0.0f, 0.0f});
    const int b = Add(centre + u - v, normal, {1.0f, 0.0f});
    const int c = Add(centre + u + v, normal, {1.0f, 1.0f});
    const int d = Add(centre - u + v, normal, {0.0f, 1.0f});
    Quad(a, b, c, d);
  }

  // Rings around Y: `profile(k)` gives ring k's height, radius and the normal's vertical part.
  template <typename Profile>
  void Lathe(int rings, int sides, Profile&& profile) {
    // Offsets the indices by what is already in the builder, so several parts can share one mesh.
    const int first = static_cast<int>(vertices.size());
    for (int k = 0; k <= rings; ++k) {
      const auto [y, radius, ny] = profile(k);
      // The horizontal part that makes the normal's length 1. The max stops rounding from giving
      // the root a negative number when ny is close to 1 or -1.
      const float across = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
      // One vertex more than there are sides: the last sits where the first does but has u 1
      // instead of 0, so the texture does not run backwards across the seam.
      for (int s = 0; s <= sides; ++s) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(sides);
        const float cx = std::cos(angle);
        const float cz = std::sin(angle);
        Add({cx * radius, y, cz * radius}, {cx * across, ny, cz * across},
            {static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(k) / static_cast<float>(rings)});
      }
    }
    for (int k = 0; k < rings; ++k)
      for (int s = 0; s < sides; ++s) {
        // Each ring holds sides + 1 vertices. With 24 sides, ring 1 starts at first + 25, and b
        // lies one ring above a.
        const int a = first + k * (sides + 1) + s;
        const int b = a + sides + 1;
        Quad(a, a + 1, b + 1, b);
      }
  }

  // A flat disc at height y facing up (ny 1) or down (ny -1).
  void Cap(float y, float radius, float ny, int sides) {
    // The disc has its own rim vertices because the wall's normals point sideways. The texture is
    // a circle centred on (0.5, 0.5).
    const int centre = Add({0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f});
    const int first = static_cast<int>(vertices.size());
    for (int s = 0; s <= sides; ++s) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(sides);
      Add({std::cos(angle) * radius, y, std::sin(angle) * radius}, {0.0f, ny, 0.0f},
          {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int s = 0; s < sides; ++s) triangles.insert(triangles.end(), {centre, first + s, first + s + 1});
  }

  std::unique_ptr<Mesh> Finish(std::string_view name) {
    auto mesh = std::make_unique<Mesh>(std::string(name));
    // Vertices go in before triangles, since SetTriangles rejects indices beyond the vertices
    // held; this call also sets the bounds.
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uv);
    mesh->SetTriangles(triangles);
    return mesh;
  }
};

constexpr int kSides = 24;
// Keep this even: the capsule splits at ring kRings / 2, which lies on the equator only then.
constexpr int kRings = 12;

}  // namespace

// Matching is exact, including case; an unknown name answers nullopt.
std::optional<PrimitiveType> PrimitiveTypeFromName(std::string_view name) {
  if (name == "Box" || name == "Cube") return PrimitiveType::Cube;
  if (name == "Sphere") return PrimitiveType::Sphere;
  if (name == "Capsule") return PrimitiveType::Capsule;
  if (name == "Cylinder") return PrimitiveType::Cylinder;
  if (name == "Quad") return PrimitiveType::Quad;
  if (name == "Plane") return PrimitiveType::Plane;
  return std::nullopt;
}

std::unique_ptr<Mesh> MakePrimitiveMesh(PrimitiveType type) {
  Builder b;
  const float pi = std::numbers::pi_v<float>;
  switch (type) {
    case PrimitiveType::Cube: {
      const float h = 0.5f;
      b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
      b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
      b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
      b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
      b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
      b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
      return b.Finish("Box");
    }
    case PrimitiveType::Quad:
      b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      return b.Finish("Quad");
    case PrimitiveType::Plane:
      b.Face({0, 0, 0}, {5.0f, 0, 0}, {0, 0, 5.0f}, {0, 1, 0});
      return b.Finish("Plane");
    case PrimitiveType::Sphere:
      b.Lathe(kRings, kSides, [&](int k) {
        // The angle climbs from the bottom pole to the top: k 0 gives height -0.5, k 6 gives 0
        // with radius 0.5, k 12 gives 0.5.
        const float a = -pi / 2.0f + pi * static_cast<float>(k) / kRings;
        return std::tuple{0.5f * std::sin(a), 0.5f * std::cos(a), std::sin(a)};
      });
      return b.Finish("Sphere");
    case PrimitiveType::Cylinder:
      b.Lathe(1, kSides, [](int k) { return std::tuple{k == 0 ? -1.0f : 1.0f, 0.5f, 0.0f}; });
      b.Cap(1.0f, 0.5f, 1.0f, kSides);
      b.Cap(-1.0f, 0.5f, -1.0f, kSides);
      return b.Finish("Cylinder");
    case PrimitiveType::Capsule:
      // Half a sphere, the straight part from -0.5 to 0.5, the other half.
      b.Lathe(kRings + 1, kSides, [&](int k) {
        const int half = kRings / 2;
        // The equator ring is used twice: k 6 and k 7 both read ring 6, at heights -0.5 and 0.5,
        // and the quads between them form the straight wall. The ends reach -1 and 1.
        const int ring = k <= half ? k : k - 1;
        const float a = -pi / 2.0f + pi * static_cast<float>(ring) / kRings;
        const float centre = k <= half ? -0.5f : 0.5f;
        return std::tuple{centre + 0.5f * std::sin(a), 0.5f * std::cos(a), std::sin(a)};
      });
      return b.Finish("Capsule");
  }
  // Reached only for a value outside the cases above; the builder is then empty, so the mesh has
  // no vertices.
  return b.Finish("Box");
}

}  // namespace engine
