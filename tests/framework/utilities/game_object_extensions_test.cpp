/*
 * Checks the helpers that walk, activate, layer, centre, measure and clone objects, and the length
 * of an animation curve. One fixture builds a small named tree for the hierarchy helpers; another
 * builds objects with a unit-cube mesh, whose bounds can be worked out by hand. The curve test
 * needs no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/transform_extensions.h"
#include "support/event_log.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::GameObjectExtensions;
using game::TransformExtensions;

// Markers are made by AddComponent and cannot be handed a log, so they reach it through this
// pointer. Null means nothing is recorded. It points at a local of the test, which must clear it
// before that local goes away.
testing_support::EventLog* g_log = nullptr;

class Marker : public engine::Behaviour {
 public:
  void OnEnable() override {
    if (g_log) g_log->Add(gameObject()->name());
  }
};
// A second component type, used to show that the parent searches filter by type.
class OtherMarker : public engine::Behaviour {};

// Two objects share the name "target" at different depths, and a is attached before b. The search
// and order tests depend on both facts.
struct GameObjectExtensionsTest : testing::Test {
  GameObjectExtensionsTest() {
    // root
    //   a
    //     a1
    //       target (deep)
    //   b
    //     target
    root = Make("root", nullptr);
    a = Make("a", root);
    a1 = Make("a1", a);
    deep = Make("target", a1);
    b = Make("b", root);
    shallow = Make("target", b);
  }

  GameObject* Make(const char* name, GameObject* parent) {
    GameObject* g = world.CreateGameObject(name);
    if (parent) g->transform()->SetParent(parent->transform());
    return g;
  }

  engine::World world;
  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* a1 = nullptr;
  GameObject* deep = nullptr;
  GameObject* b = nullptr;
  GameObject* shallow = nullptr;
};

TEST_F(GameObjectExtensionsTest, FindChildRecursiveSearchesAChildsDescendantsBeforeTheNextChild) {
  // A level-by-level search would return the shallow target, which is two levels down; the deep
  // one is three down but lies under the first child.
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "target"), deep->transform());
  EXPECT_EQ(TransformExtensions::FindChildRecursive(b->transform(), "target"), shallow->transform());
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "root"), nullptr) << "descendants only";
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "Target"), nullptr) << "exact names";
  EXPECT_EQ(TransformExtensions::FindChildRecursive(nullptr, "a"), nullptr);
}

TEST_F(GameObjectExtensionsTest, RecursiveActivationAndLayersGoPreOrder) {
  // The markers are added while g_log is still null, so being enabled on creation leaves no
  // entries in the log checked below.
  for (GameObject* g : {root, a, a1, deep, b, shallow}) g->AddComponent<Marker>();
  GameObjectExtensions::SetActiveRecursivelyNoAlloc(root, false);
  // Every object's own flag must be off. Switching off only the root would hide the tree but leave
  // these flags set.
  for (GameObject* g : {root, a, a1, deep, b, shallow}) EXPECT_FALSE(g->activeSelf());
  testing_support::EventLog log;
  g_log = &log;
  GameObjectExtensions::SetActiveRecursivelyNoAlloc(root->transform(), true);
  g_log = nullptr;
  // Activating the root alone makes nothing below it active; each child follows in pre-order.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"root", "a", "a1", "target", "b", "target"}));
  // Starts at a, so b, its sibling, keeps layer 0.
  GameObjectExtensions::SetLayerRecursively(a, 8);
  EXPECT_EQ(a->layer(), 8);
  EXPECT_EQ(deep->layer(), 8);
  EXPECT_EQ(b->layer(), 0);
}

TEST_F(GameObjectExtensionsTest, ComponentsInParents) {
  auto* atRoot = root->AddComponent<Marker>();
  auto* atA = a->AddComponent<Marker>();
  auto* atDeep = deep->AddComponent<Marker>();
  a1->AddComponent<OtherMarker>();
  EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marker>(deep, true), atDeep);
  // With false the search begins at the parent. That is a1, which holds only an OtherMarker, so
  // the answer comes from a.
  EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marker>(deep, false), atA) << "nearest ancestor";
  EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marker>(a1, true), atA);
  EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marker>(root, false), nullptr) << "none at the root";
  // The list includes the object itself and runs from nearest to farthest.
  EXPECT_EQ(GameObjectExtensions::GetComponentsInParents<Marker>(deep), (std::vector<Marker*>{atDeep, atA, atRoot}));
  EXPECT_TRUE(GameObjectExtensions::GetComponentsInParents<OtherMarker>(b).empty());
}

TEST_F(GameObjectExtensionsTest, CenteringKeepsTheChildrenWhereTheyWere) {
  // The root is moved first, since moving it later would carry the children along. The world
  // positions then average to ((-2+6)/2, (0+2)/2, (4+0)/2) = (2, 1, 2).
  root->transform()->SetPosition({1, 1, 1});
  a->transform()->SetPosition({-2, 0, 4});
  b->transform()->SetPosition({6, 2, 0});
  GameObjectExtensions::CenterObjectOnChildrensAverage(root);
  EXPECT_EQ(root->transform()->position(), Vector3(2, 1, 2));
  EXPECT_EQ(a->transform()->position(), Vector3(-2, 0, 4));
  EXPECT_EQ(b->transform()->position(), Vector3(6, 2, 0));
  // With no children there is no average to take, so the position must be left alone.
  GameObjectExtensions::CenterObjectOnChildrensAverage(deep);
  EXPECT_EQ(deep->transform()->localPosition(), Vector3(0.0f)) << "an object without children stays";
}

// Objects with a unit-cube renderer or box collider, for the bounds.
struct BoundsTest : testing::Test {
  BoundsTest() {
    // The bounds tests put objects on layer 8 to have them left out unless the last argument of
    // CalculateBounds is true.
    world.SetLayerName(8, "Disabled");
    // The world owns the mesh from here on; cube is only a borrowed pointer, valid as long as the
    // world lives.
    cube = world.AdoptAsset(std::make_unique<engine::Mesh>("Cube"));
    // Two opposite corners are enough to give a box from -0.5 to 0.5 on each axis; no triangles
    // are needed.
    const std::vector<Vector3> corners = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    cube->SetVertices(corners);
  }

  GameObject* Drawn(const char* name, GameObject* parent, Vector3 at) {
    GameObject* g = world.CreateGameObject(name);
    if (parent) g->transform()->SetParent(parent->transform());
    // Set after parenting and in world space, so the expected boxes can be read straight from the
    // positions passed in.
    g->transform()->SetPosition(at);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Ref<engine::Mesh>(cube);
    g->AddComponent<engine::MeshRenderer>();
    return g;
  }

  // Compares each axis with a small tolerance, as the box ends come from float arithmetic.
  static void ExpectBox(const engine::Aabb& box, Vector3 min, Vector3 max) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(box.min()[i], min[i], 1e-5f) << "min " << i;
      EXPECT_NEAR(box.max()[i], max[i], 1e-5f) << "max " << i;
    }
  }

  engine::World world;
  engine::Mesh* cube = nullptr;
};

TEST_F(BoundsTest, RenderersOfTheInstanceAndItsActiveDescendantsCount) {
  GameObject* root = Drawn("root", nullptr, {0, 0, 0});
  Drawn("right", root, {3, 0, 0});
  // Each excluded object sits far out in its own direction, so one counted by mistake would
  // visibly stretch the box: hidden to x -9.5, off to y 9.5, disabledLayer to y -9.5.
  GameObject* hidden = Drawn("hidden", root, {-9, 0, 0});
  hidden->SetActive(false);
  GameObject* off = Drawn("off", root, {0, 9, 0});
  off->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  GameObject* disabledLayer = Drawn("disabledLayer", root, {0, -9, 0});
  disabledLayer->SetLayer(8);
  ExpectBox(GameObjectExtensions::CalculateBounds(root, engine::Space::World, 0.0f, false, false), {-0.5f, -0.5f, -0.5f},
            {3.5f, 0.5f, 0.5f});
  // The flag brings in disabledLayer, whose lower face is at -9.5, and the buffer of 1 moves every
  // side outwards: y starts at -10.5 and x ends at 3.5 + 1 = 4.5. The inactive object and the
  // disabled renderer stay out.
  ExpectBox(GameObjectExtensions::CalculateBounds(root, engine::Space::World, 1.0f, false, true), {-1.5f, -10.5f, -1.5f},
            {4.5f, 1.5f, 1.5f});
}

TEST_F(BoundsTest, OnlyAHiddenRendererGivesABufferSizedBoxAtThePosition) {
  GameObject* only = Drawn("only", nullptr, {2, 3, 4});
  only->SetLayer(8);
  // Nothing is left to measure, so the box is centred on the object and reaches 0.25 to each side,
  // giving a size of 0.5.
  const engine::Aabb box = GameObjectExtensions::CalculateBounds(only, engine::Space::World, 0.25f, true, false);
  EXPECT_EQ(box.center, Vector3(2, 3, 4));
  EXPECT_EQ(box.size(), Vector3(0.5f));
}

TEST_F(BoundsTest, CollidersCountWhenAsked) {
  GameObject* root = Drawn("root", nullptr, {0, 0, 0});
  GameObject* body = world.CreateGameObject("body");
  body->transform()->SetParent(root->transform());
  body->transform()->SetPosition({0, 5, 0});
  // The body has no renderer, so it counts only when colliders are asked for. Its unit box at y 5
  // then lifts the top to 5.5.
  body->AddComponent<engine::BoxCollider>();
  ExpectBox(GameObjectExtensions::CalculateBounds(root, engine::Space::World, 0.0f, false, false), {-0.5f, -0.5f, -0.5f},
            {0.5f, 0.5f, 0.5f});
  ExpectBox(GameObjectExtensions::CalculateBounds(root, engine::Space::World, 0.0f, true, false), {-0.5f, -0.5f, -0.5f},
            {0.5f, 5.5f, 0.5f});
}

// On x the world box 3..5 becomes 1.5..2.5 after dividing by 2, then -2.5..-1.5 after subtracting
// the position 4. Subtracting first would give -0.5..0.5.
TEST_F(BoundsTest, SelfSpaceDividesByTheScaleThenTakesOffThePosition) {
  GameObject* root = Drawn("root", nullptr, {4, 0, 0});
  root->transform()->SetLocalScale({2, 0, 1});
  // World box: x 3..5, y 0..0, z -0.5..0.5; divided by (2, 0, 1), the zero scale giving 0.
  ExpectBox(GameObjectExtensions::CalculateBounds(root, engine::Space::Self, 0.0f, false, false), {-2.5f, 0.0f, -0.5f},
            {-1.5f, 0.0f, 0.5f});
}

TEST_F(BoundsTest, CloneCopiesTheGeometryIntoANewMesh) {
  const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<int> triangles = {0, 1, 2};
  const std::vector<engine::Color> colours = {engine::Color::White(), engine::Color::Black(), engine::Color::Clear()};
  const std::vector<engine::Vector2> uv = {{0, 0}, {1, 0}, {0, 1}};
  // Differs from uv so that a copy mixing up the two channels would fail.
  const std::vector<engine::Vector2> uv2 = {{0.5f, 0}, {1, 0.5f}, {0, 0.5f}};
  const std::vector<engine::Matrix4x4> poses = {engine::Matrix4x4(2.0f)};
  std::vector<engine::BoneWeight> weights(3);
  // One weight differs from the default, otherwise a clone that dropped the values but kept the
  // count would pass.
  weights[1].weight0 = 1.0f;
  engine::Mesh original("Original");
  original.SetVertices(vertices);
  original.SetTriangles(triangles);
  original.SetColors(colours);
  original.SetUV(uv);
  original.SetUV2(uv2);
  original.SetBindposes(poses);
  original.SetBoneWeights(weights);
  // The copy is not deleted here because the world owns it, unlike the original, which is a plain
  // local.
  engine::Mesh* copy = GameObjectExtensions::Clone(&original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &original);
  EXPECT_EQ(copy->vertices(), vertices);
  EXPECT_EQ(copy->triangles(), triangles);
  EXPECT_EQ(copy->colors(), colours);
  EXPECT_EQ(copy->uv(), uv);
  EXPECT_EQ(copy->uv2(), uv2);
  EXPECT_EQ(copy->bindposes(), poses);
  EXPECT_EQ(copy->boneWeights(), weights);
  EXPECT_EQ(engine::Ref<engine::Mesh>(copy).Get(), copy) << "the world holds the copy";
  EXPECT_EQ(GameObjectExtensions::Clone(nullptr), nullptr);
}

TEST(GameObjectExtensionsCurveTest, DurationIsTheTimeOfTheLastKey) {
  EXPECT_EQ(GameObjectExtensions::Duration(engine::AnimationCurve()), 0.0f);
  // The keys are given out of time order: the last one listed is at 1.0, but the latest is at 2.5,
  // and that is the duration. A curve without keys lasts 0.
  EXPECT_EQ(GameObjectExtensions::Duration(engine::AnimationCurve({{0.5f, 1}, {2.5f, 0}, {1.0f, 3}})), 2.5f);
}

}  // namespace
