#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

// The built-in shapes, with normals and UVs, centred on the origin: a box of 1 x 1 x 1; a sphere of
// diameter 1; a capsule and a cylinder 2 high and 1 across along Y; a quad of 1 x 1 in the XY plane,
// its face towards -Z (towards a camera looking along +Z).
enum class PrimitiveType : int { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// The type of a content name ("Box" or "Cube", "Sphere", "Capsule", "Cylinder", "Quad"), if any.
[[nodiscard]] std::optional<PrimitiveType> PrimitiveTypeFromName(std::string_view name);

// A new mesh of the shape, named after it, not yet adopted by a world. Planes are quads 10 x 10 in
// the XZ plane, facing up.
[[nodiscard]] std::unique_ptr<Mesh> MakePrimitiveMesh(PrimitiveType type);

}  // namespace engine
