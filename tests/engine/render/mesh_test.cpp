/*
 * Checks mesh data and the renderers' boxes built on it. The first tests work on bare meshes:
 * setting vertices derives the bounds, copies carry the skinning data, and bad triangle lists are
 * logged and refused. The later ones attach meshes to objects in a world and follow the bounds
 * through the transform, including skinned meshes with a box of their own. Meshes reached through
 * a filter may be shared, so asking for the filter's own mesh makes a copy first.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Aabb;
using engine::Mesh;
using engine::Vector3;
using render_testing::ExpectNear;

// x runs from -1 to 3, y from 0 to 5 and z from 2 to 4, which gives the centre (1, 2.5, 3) and the
// half sizes (2, 2.5, 1) expected below. The uneven spans make a mix-up of axes visible.
const std::vector<Vector3> kQuad{{-1.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 2.0f}, {-1.0f, 5.0f, 2.0f}, {3.0f, 5.0f, 4.0f}};

TEST(MeshTest, SettingVerticesRecalculatesTheBoundsAndOtherArraysLeaveThem) {
  Mesh mesh("Quad");
  EXPECT_EQ(mesh.bounds(), Aabb{});
  mesh.SetVertices(kQuad);
  EXPECT_EQ(mesh.vertexCount(), 4);
  ExpectNear(mesh.bounds().center, {1.0f, 2.5f, 3.0f});
  ExpectNear(mesh.bounds().extents, {2.0f, 2.5f, 1.0f});

  // Bounds set by hand replace the derived ones and outlast a change of UVs; they go when
  // RecalculateBounds() reads the vertices again.
  mesh.SetBounds({Vector3(0.0f), Vector3(10.0f)});
  mesh.SetUV(std::vector<engine::Vector2>(4, engine::Vector2(0.5f)));
  EXPECT_EQ(mesh.bounds().extents, Vector3(10.0f));
  mesh.RecalculateBounds();
  ExpectNear(mesh.bounds().extents, {2.0f, 2.5f, 1.0f});

  mesh.SetBindposes(std::vector<engine::Matrix4x4>{engine::Matrix4x4(2.0f)});
  mesh.SetTriangles(std::vector<int>{0, 1, 2, 2, 1, 3});
  // Clear() empties the vertices, triangles and UVs and resets the bounds.
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_TRUE(mesh.uv().empty());
  EXPECT_EQ(mesh.bounds(), Aabb{});
  EXPECT_EQ(mesh.bindposes().size(), 1u) << "bind poses belong to the skeleton";
}

TEST(MeshTest, ACopyKeepsBoneWeightsAndBindPosesUnderItsOwnIdentity) {
  Mesh mesh("Vest");
  mesh.SetVertices(kQuad);
  mesh.SetUV2(std::vector<engine::Vector2>(4, engine::Vector2(0.25f)));
  // Each vertex follows bones 1 and 2 with weights 0.75 and 0.25, which add up to one; the other
  // two influences are unused.
  mesh.SetBoneWeights(std::vector<engine::BoneWeight>(4, engine::BoneWeight{1, 2, 0, 0, 0.75f, 0.25f, 0.0f, 0.0f}));
  mesh.SetBindposes(std::vector<engine::Matrix4x4>{engine::Matrix4x4(1.0f), engine::Matrix4x4(3.0f)});
  const Mesh copy(mesh);
  EXPECT_EQ(copy.name, "Vest");
  EXPECT_EQ(copy.vertices(), mesh.vertices());
  EXPECT_EQ(copy.uv2(), mesh.uv2());
  EXPECT_EQ(copy.boneWeights(), mesh.boneWeights());
  EXPECT_EQ(copy.bindposes(), mesh.bindposes());
  EXPECT_EQ(copy.bounds(), mesh.bounds());
}

// One refused triangle list: name labels the case in the test output, and line is the exact error
// expected in the log.
struct BadTrianglesCase {
  const char* name;
  std::vector<int> triangles;
  const char* line;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const BadTrianglesCase& c) { return out << c.name; }

// Four indices leave one over after a whole triangle. With four vertices the valid indices are 0
// to 3, so 4 is the first one past the end.
const BadTrianglesCase kBadTriangles[] = {
    {"NotWholeTriangles", {0, 1, 2, 3},
     "Mesh.SetTriangles(): 4 indices do not make whole triangles in mesh \"Quad\", kept the old triangles"},
    {"IndexPastTheVertices", {0, 1, 4},
     "Mesh.SetTriangles(): index 4 is out of range of the 4 vertices of mesh \"Quad\", kept the old triangles"},
    {"NegativeIndex", {0, -1, 2},
     "Mesh.SetTriangles(): index -1 is out of range of the 4 vertices of mesh \"Quad\", kept the old triangles"},
};

class MeshBadTrianglesTest : public testing::TestWithParam<BadTrianglesCase> {};

TEST_P(MeshBadTrianglesTest, AreLoggedAndTheOldOnesKept) {
  Mesh mesh("Quad");
  mesh.SetVertices(kQuad);
  // A valid list goes in first, so that keeping the old triangles can be told from clearing them.
  mesh.SetTriangles(std::vector<int>{0, 1, 2});
  engine::LogCapture capture;
  mesh.SetTriangles(GetParam().triangles);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, GetParam().line));
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MeshBadTrianglesTest, testing::ValuesIn(kBadTriangles),
                         [](const testing::TestParamInfo<BadTrianglesCase>& info) { return std::string(info.param.name); });

using MeshRendererTest = render_testing::RenderFixture;

TEST_F(MeshRendererTest, AFiltersOwnMeshIsACopyMadeOnce) {
  engine::MeshRenderer* renderer = MakeCube("Box", {});
  auto* filter = renderer->GetComponent<engine::MeshFilter>();
  Mesh* shared = filter->sharedMesh.Get();
  // The copy replaces the shared mesh in the filter, as the two checks on own below show; the
  // pointer in shared still reaches the original.
  Mesh* own = filter->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Cube Instance");
  EXPECT_EQ(filter->mesh(), own);
  EXPECT_EQ(filter->sharedMesh.Get(), own);
  own->SetVertices(kQuad);
  ExpectNear(own->bounds().extents, {2.0f, 2.5f, 1.0f});
  // The original cube keeps its vertices and its box after the copy's vertices are replaced.
  ExpectNear(shared->vertices().front(), {-0.5f, -0.5f, -0.5f});
  ExpectNear(shared->bounds().extents, {0.5f, 0.5f, 0.5f});

  filter->SetMesh(shared);
  EXPECT_EQ(filter->sharedMesh.Get(), shared);
  // A filter without a mesh is given an empty one, so mesh() does not answer null here.
  auto* empty = world.CreateGameObject("Empty")->AddComponent<engine::MeshFilter>();
  ASSERT_NE(empty->mesh(), nullptr);
  EXPECT_EQ(empty->mesh()->vertexCount(), 0);
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheCurrentTransformEvenWhenInactive) {
  engine::MeshRenderer* renderer = MakeCube("Box", {});
  engine::GameObject* parent = world.CreateGameObject("Parent");
  renderer->transform()->SetParent(parent->transform(), false);
  parent->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  renderer->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
  ExpectNear(renderer->bounds().center, {1.0f, 2.0f, 3.0f});
  // The unit cube has half sizes of 0.5; the x scale of 2 doubles the first to 1.
  ExpectNear(renderer->bounds().extents, {1.0f, 0.5f, 0.5f});

  parent->SetActive(false);
  renderer->SetEnabled(false);
  // A quarter turn about y swaps the x and z sizes, from (1, 0.5, 0.5) to (0.5, 0.5, 1). The box
  // must be worked out from the transform as it is now, although the parent is inactive and the
  // renderer disabled.
  parent->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  parent->transform()->SetPosition({-4.0f, 0.0f, 0.0f});
  ExpectNear(renderer->bounds().center, {-4.0f, 0.0f, 0.0f});
  ExpectNear(renderer->bounds().extents, {0.5f, 0.5f, 1.0f});

  // Nothing to draw: a box of no size where the object is.
  renderer->GetComponent<engine::MeshFilter>()->sharedMesh = nullptr;
  EXPECT_EQ(renderer->bounds(), (Aabb{{-4.0f, 0.0f, 0.0f}, Vector3(0.0f)}));
}

TEST_F(MeshRendererTest, SkinnedBoundsAreTheLocalBoundsOrElseTheMeshBounds) {
  engine::GameObject* hero = world.CreateGameObject("Hero");
  hero->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  auto* skinned = hero->AddComponent<engine::SkinnedMeshRenderer>();
  // With neither a mesh nor local bounds, the box has no size and sits at the object.
  EXPECT_EQ(skinned->bounds(), (Aabb{{0.0f, 1.0f, 0.0f}, Vector3(0.0f)}));
  skinned->sharedMesh = UnitCube();
  ExpectNear(skinned->bounds().extents, {0.5f, 0.5f, 0.5f});
  skinned->localBounds = {{0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}};
  // The local centre at y = 1 is moved by the object's own y = 1. Once set, the local bounds win
  // over the mesh's half sizes of 0.5.
  ExpectNear(skinned->bounds().center, {0.0f, 2.0f, 0.0f});
  ExpectNear(skinned->bounds().extents, {0.5f, 1.0f, 0.5f});
}

}  // namespace
