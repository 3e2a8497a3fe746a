/*
 * Checks that world bounds of a cube, a sprite and a box collider stay correct after something
 * they depend on changes. Each case reads all the bounds, applies one change from a table, and
 * reads them again. ExpectFresh works out the expected boxes from local boxes and current
 * transforms, so a stale kept box shows up as a difference. The three share the parent `arm`,
 * itself under `base`, so a change higher up must reach each of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/aabb.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Aabb;
using engine::Vector3;

// A cube two levels down (its bounds are kept between reads), a sprite beside it and a box collider
// on the cube. Each read must equal the box worked out afresh from the current transforms.
struct BoundsTest : render_testing::RenderFixture {
  engine::GameObject* base = world.CreateGameObject("base");
  engine::GameObject* arm = world.CreateGameObject("arm");
  engine::MeshRenderer* cube = MakeCube("cube", Vector3(0.0f));
  engine::SpriteRenderer* sprite = world.CreateGameObject("sprite")->AddComponent<engine::SpriteRenderer>();
  // Members are initialised in declaration order, so `cube` must stay above `box`, which is added
  // to the cube's object.
  engine::BoxCollider* box = cube->gameObject()->AddComponent<engine::BoxCollider>();

  BoundsTest() {
    arm->transform()->SetParent(base->transform(), false);
    arm->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    cube->transform()->SetParent(arm->transform(), false);
    cube->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    sprite->transform()->SetParent(arm->transform(), false);
  }

  static Aabb Fresh(const Aabb& local, const engine::Transform& t) { return local.Transformed(t.localToWorldMatrix()); }
  void ExpectFresh() {
    const Aabb cubeBox = Fresh(UnitCube()->bounds(), *cube->transform());
    render_testing::ExpectNear(cube->bounds().center, cubeBox.center);
    render_testing::ExpectNear(cube->bounds().extents, cubeBox.extents);
    // A sprite's local box is centred and flat: a size of {3, 0.5} gives extents {1.5, 0.25, 0}.
    const Aabb spriteBox = Fresh({Vector3(0.0f), Vector3(sprite->size.x * 0.5f, sprite->size.y * 0.5f, 0.0f)},
                                 *sprite->transform());
    render_testing::ExpectNear(sprite->bounds().center, spriteBox.center);
    render_testing::ExpectNear(sprite->bounds().extents, spriteBox.extents);
    // Extents are half sizes, so a collider size of {2, 4, 1} becomes {1, 2, 0.5} about the
    // collider's own centre.
    const Aabb colliderBox = Fresh({box->center, box->size * 0.5f}, *box->transform());
    render_testing::ExpectNear(box->bounds().center, colliderBox.center);
    render_testing::ExpectNear(box->bounds().extents, colliderBox.extents);
  }
};

struct BoundsCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture; they reach everything
  // through the test passed in.
  void (*change)(BoundsTest&);
};

// GoogleTest calls this to print the parameter, which names the change in a failure since the
// cases themselves are just numbered.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

const BoundsCase kBoundsCases[] = {
    {"its own move", [](BoundsTest& t) { t.cube->transform()->SetPosition({4.0f, 0.0f, 1.0f}); }},
    {"its own turn", [](BoundsTest& t) { t.cube->transform()->Rotate({0.0f, 45.0f, 30.0f}); }},
    {"a grandparent's scale", [](BoundsTest& t) { t.base->transform()->SetLocalScale({2.0f, 1.0f, 3.0f}); }},
    {"a parent's turn", [](BoundsTest& t) { t.arm->transform()->SetLocalEulerAngles({0.0f, 0.0f, 60.0f}); }},
    {"a reparent", [](BoundsTest& t) { t.cube->transform()->SetParent(t.base->transform(), false); }},
    {"a new mesh",
     [](BoundsTest& t) {
       const std::vector<Vector3> corners{{-2.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.5f}};
       // The mesh is edited in place while the filter keeps pointing to it. The new local box has
       // centre (0, 0.5, 0.25) and extents (2, 0.5, 0.25).
       t.UnitCube()->SetVertices(corners);
     }},
    {"a sprite's size", [](BoundsTest& t) { t.sprite->size = {3.0f, 0.5f}; }},
    {"a collider's size and centre",
     [](BoundsTest& t) {
       t.box->size = {2.0f, 4.0f, 1.0f};
       t.box->center = {0.0f, 1.0f, 0.0f};
     }},
};

// BoundsTest is already a GoogleTest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second testing::Test base.
class BoundsCases : public BoundsTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsCases, KeptBoundsFollowEveryChange) {
  ExpectFresh();  // read once, so the boxes are kept
  GetParam().change(*this);
  ExpectFresh();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, BoundsCases, testing::ValuesIn(kBoundsCases));

}  // namespace
