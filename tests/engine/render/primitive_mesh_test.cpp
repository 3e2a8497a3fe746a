/*
 * Loads the basic shapes from the content folder and checks their name, size, normals, UVs and
 * triangle count, then checks how shape names are read. The resource folder is set for the test's
 * world before the first lookup, since paths such as Meshes/Box are resolved against it.
 */
#include "engine/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/resources/resources.h"

namespace {

// The shapes content names, loaded from the content folder by resource path, with their boxes.
TEST(PrimitiveMesh, EachBuiltInShapeLoadsByNameFromTheContentWithItsSize) {
  engine::World world;
  engine::Resources::SetFolder(world, std::filesystem::path(COVERFIRE_SOURCE_CONTENT) / "resources");
  // The size is the full extent, not half of it: a capsule is 2 high and a quad has no thickness
  // in z.
  struct Case {
    std::string path;
    engine::Vector3 size;
  };
  for (const Case& c : {Case{"Meshes/Box", {1.0f, 1.0f, 1.0f}}, Case{"Meshes/Sphere", {1.0f, 1.0f, 1.0f}},
                        Case{"Meshes/Capsule", {1.0f, 2.0f, 1.0f}}, Case{"Meshes/Cylinder", {1.0f, 2.0f, 1.0f}},
                        Case{"Meshes/Quad", {1.0f, 1.0f, 0.0f}}}) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(engine::Resources::Exists(c.path));
    const auto* mesh = engine::Resources::Load<engine::Mesh>(c.path);
    // A failed ASSERT leaves the whole test, so the shapes after it are not tried.
    ASSERT_NE(mesh, nullptr);
    // Skips the 7 characters of "Meshes/", so "Meshes/Box" must load a mesh named "Box".
    EXPECT_EQ(mesh->name, c.path.substr(7));
    const engine::Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    EXPECT_NEAR(mesh->bounds().center.y, 0.0f, 1e-3f);
    // Every vertex has a normal of unit length and a UV, and the triangles name vertices.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    for (const auto& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
    EXPECT_FALSE(mesh->triangles().empty());
    EXPECT_EQ(mesh->triangles().size() % 3, 0u);
  }
  EXPECT_FALSE(engine::Resources::Exists("Meshes/Teapot"));
}

TEST(PrimitiveMesh, ShapeNamesAreReadAsContentWritesThem) {
  // An unknown name gives an empty optional.
  EXPECT_FALSE(engine::PrimitiveTypeFromName("Teapot").has_value());
  EXPECT_EQ(engine::PrimitiveTypeFromName("Cube"), engine::PrimitiveType::Cube);
}

}  // namespace
