/*
 * Checks rotations and the transform hierarchy against values worked out by hand and against
 * results computed without a cache. The first part covers Euler angles, look rotations,
 * re-parenting, activity and searches by path. The second builds a small hierarchy whose cached
 * world values have been read once, applies one change from a table and compares the matrices,
 * positions, rotations and scales of its transforms with fresh ones. World versions are tested on
 * the same hierarchy, because caches of derived values rely on them to notice a move.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::World;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are in degrees around X, Y and Z; the second vector is where the rotation takes the
// forward axis (0, 0, 1).
struct EulerCase {
  Vector3 euler;
  Vector3 forwardOfRotation;
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesZThenXThenYAndReadsBack) {
  const EulerCase& c = GetParam();
  const Quaternion q = engine::EulerToQuaternion(c.euler);
  ExpectNear(q * Vector3(0, 0, 1), c.forwardOfRotation);
  // Rotations are compared instead of angles, since different Euler triples can mean the same
  // rotation, above all with X at 90 or -90 degrees.
  const Quaternion back = engine::EulerToQuaternion(engine::QuaternionToEuler(q));
  EXPECT_NEAR(engine::Angle(q, back), 0.0f, 0.05f);
}

// In the case of 30, 45, 60 the Z turn leaves forward alone, 30 degrees about X give (0, -0.5,
// 0.866) and 45 about Y give (0.6124, -0.5, 0.6124), as 0.866 * 0.7071 is 0.6124.
INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}}, EulerCase{{90, 0, 0}, {0, -1, 0}},
                                         EulerCase{{0, 0, 90}, {0, 0, 1}}, EulerCase{{30, 45, 60}, {0.6124f, -0.5f, 0.6124f}},
                                         EulerCase{{-90, 0, 0}, {0, 1, 0}}));

TEST(TransformMathTest, LookRotationFacesForwardWithUpKept) {
  const Quaternion q = engine::LookRotation(Vector3(1, 0, 0));
  ExpectNear(q * Vector3(0, 0, 1), Vector3(1, 0, 0));
  ExpectNear(q * Vector3(0, 1, 0), Vector3(0, 1, 0));
  const Quaternion zero(0, 0, 0, 0);
  World world;
  auto* t = world.CreateGameObject("T")->transform();
  t->SetLocalRotation(zero);
  // The constructor takes w first, so the expected (1, 0, 0, 0) is the identity.
  EXPECT_EQ(t->localRotation(), Quaternion(1, 0, 0, 0)) << "a zero quaternion is the identity";
}

TEST(TransformTest, ReparentingKeepsTheWorldPose) {
  World world;
  auto* parent = world.CreateGameObject("P")->transform();
  auto* child = world.CreateGameObject("C")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(engine::EulerToQuaternion({0, 90, 0}));
  parent->SetLocalScale({2, 2, 2});
  child->SetPosition({1, 2, 3});
  // The world offset (-9, 2, 3) turned back by 90 degrees and halved becomes a local position of
  // (-1.5, 1, -4.5), and the local scale becomes 0.5.
  child->SetParent(parent);
  ExpectNear(child->position(), {1, 2, 3});
  ExpectNear(child->lossyScale(), {1, 1, 1});
  ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
  child->SetParent(nullptr);
  ExpectNear(child->position(), {1, 2, 3});
  // As a root the child has equal local and world positions; with false its local (1, 2, 3) stays
  // and its world position changes instead.
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {1, 2, 3});
}

TEST(TransformTest, CyclesAreRefusedAndDeactivationFollowsTheParent) {
  World world;
  auto* a = world.CreateGameObject("A");
  auto* b = world.CreateGameObject("B");
  b->transform()->SetParent(a->transform());
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  a->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  // B keeps its own flag while its parent is inactive, which is why detaching it makes it active
  // again.
  EXPECT_TRUE(b->activeSelf());
  b->transform()->SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
}

TEST(TransformTest, FindByPathAndDepthFirst) {
  World world;
  auto* a = world.CreateGameObject("A");
  auto* b = world.CreateGameObject("B");
  auto* c = world.CreateGameObject("C");
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
  // A path names direct children step by step, so the grandchild C is not found this way; FindDeep
  // and World::Find with a bare name do reach it.
  EXPECT_EQ(a->transform()->Find("C"), nullptr);
  EXPECT_EQ(a->transform()->FindDeep("C"), c->transform());
  EXPECT_EQ(world.Find("A/B/C"), c);
  EXPECT_EQ(world.Find("C"), c);
}

}  // namespace

namespace {

using engine::Matrix4x4;
using engine::Transform;

// The world matrix worked out afresh from the local values, without any cache.
Matrix4x4 FreshWorld(const Transform& t) {
  // Read from right to left: a point is scaled, then rotated, then moved, and after that goes
  // through the parent's matrix, up to the root.
  const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4x4(1.0f), t.localScale());
  return t.parent() != nullptr ? FreshWorld(*t.parent()) * local : local;
}

// Multiplied out from local rotations and not taken from the matrix, because the uneven scale of
// middle above a rotated leaf shears the matrix.
Quaternion FreshRotation(const Transform& t) {
  return t.parent() != nullptr ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
  }
}

// Three levels (root, middle, leaf) and a second root to move things under, each read once so
// that every cache is warm before the change.
struct Hierarchy {
  // Must come before the transforms, whose initialisers create objects in it.
  World world;
  Transform* root = world.CreateGameObject("root")->transform();
  Transform* middle = world.CreateGameObject("middle")->transform();
  Transform* leaf = world.CreateGameObject("leaf")->transform();
  Transform* other = world.CreateGameObject("other")->transform();

  Hierarchy() {
    root->SetLocalPosition({1, 2, 3});
    root->SetLocalEulerAngles({0, 30, 0});
    root->SetLocalScale({2, 2, 2});
    middle->SetParent(root, false);
    middle->SetLocalPosition({0, 1, 0});
    middle->SetLocalEulerAngles({10, 0, 20});
    middle->SetLocalScale({1, 3, 1});
    leaf->SetParent(middle, false);
    leaf->SetLocalPosition({0.5f, 0, -1});
    leaf->SetLocalEulerAngles({0, -45, 0});
    other->SetLocalPosition({-4, 0, 7});
    other->SetLocalEulerAngles({0, 0, 90});
    // A change that failed to refresh a cache would go unnoticed if that cache had not been filled
    // before.
    for (Transform* t : all()) static_cast<void>(t->worldToLocalMatrix());
  }
  // The version test indexes its saved values in this order: root 0, middle 1, leaf 2, other 3.
  [[nodiscard]] std::vector<Transform*> all() const { return {root, middle, leaf, other}; }
};

struct ChangeCase {
  const char* name;
  void (*change)(Hierarchy&);
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its output in place of
// the raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChanges[] = {
    {"root local position", [](Hierarchy& h) { h.root->SetLocalPosition({5, -1, 0}); }},
    {"root local rotation", [](Hierarchy& h) { h.root->SetLocalRotation(engine::AngleAxis(70, {1, 1, 0})); }},
    {"root local scale", [](Hierarchy& h) { h.root->SetLocalScale({1, 0.5f, 4}); }},
    {"middle local euler angles", [](Hierarchy& h) { h.middle->SetLocalEulerAngles({0, 90, 0}); }},
    {"leaf world position", [](Hierarchy& h) { h.leaf->SetPosition({3, 3, 3}); }},
    {"middle world rotation", [](Hierarchy& h) { h.middle->SetRotation(engine::EulerToQuaternion({0, 0, 45})); }},
    {"middle world euler angles", [](Hierarchy& h) { h.middle->SetEulerAngles({15, 25, 35}); }},
    {"leaf position and rotation",
     [](Hierarchy& h) { h.leaf->SetPositionAndRotation({0, 9, 0}, engine::EulerToQuaternion({0, 180, 0})); }},
    {"root translate in its own axes", [](Hierarchy& h) { h.root->Translate({0, 0, 2}); }},
    {"middle translate in the world", [](Hierarchy& h) { h.middle->Translate({1, 0, 0}, engine::Space::World); }},
    {"middle rotate in its own axes", [](Hierarchy& h) { h.middle->Rotate({0, 30, 0}); }},
    {"root rotate in the world", [](Hierarchy& h) { h.root->Rotate({45, 0, 0}, engine::Space::World); }},
    {"middle rotate around a point", [](Hierarchy& h) { h.middle->RotateAround({0, 0, 0}, {0, 1, 0}, 90); }},
    {"leaf look at", [](Hierarchy& h) { h.leaf->LookAt({10, 0, 10}); }},
    {"leaf set forward", [](Hierarchy& h) { h.leaf->SetForward({0, 1, 1}); }},
    {"middle re-parented keeping its world pose", [](Hierarchy& h) { h.middle->SetParent(h.other); }},
    {"middle re-parented keeping its local pose", [](Hierarchy& h) { h.middle->SetParent(h.other, false); }},
    {"middle detached", [](Hierarchy& h) { h.middle->SetParent(nullptr); }},
    {"root's children detached", [](Hierarchy& h) { h.root->DetachChildren(); }},
    {"root put under the other root", [](Hierarchy& h) { h.root->SetParent(h.other, false); }},
    {"two changes before any read",
     [](Hierarchy& h) {
       // No value is read between these calls, so the second change to root arrives while the
       // cached values below it are already out of date.
       h.root->SetLocalPosition({0, 0, 0});
       h.leaf->SetLocalScale({3, 1, 1});
       h.root->SetLocalEulerAngles({0, 0, 10});
     }},
};

class TransformCacheTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(TransformCacheTest, CachedWorldValuesEqualFreshOnesAfterTheChange) {
  Hierarchy h;
  GetParam().change(h);
  // Transforms that the change should leave alone are checked as well.
  for (const Transform* t : h.all()) {
    SCOPED_TRACE(t->gameObject()->name());
    const Matrix4x4 fresh = FreshWorld(*t);
    ExpectMatrixNear(t->localToWorldMatrix(), fresh);
    ExpectMatrixNear(t->worldToLocalMatrix(), glm::inverse(fresh));
    ExpectNear(t->position(), Vector3(fresh[3]));
    EXPECT_NEAR(engine::Angle(t->rotation(), FreshRotation(*t)), 0.0f, 0.05f);
    // Lossy scale is a product per axis that ignores rotation: middle starts at {2, 6, 2}, from
    // {2, 2, 2} and {1, 3, 1}. The parent's own value is checked in its own turn of the loop.
    const Vector3 freshScale = t->parent() != nullptr ? t->parent()->lossyScale() * t->localScale() : t->localScale();
    ExpectNear(t->lossyScale(), freshScale);
    ExpectNear(t->TransformPoint({1, 2, 3}), Vector3(fresh * glm::vec4(1, 2, 3, 1)));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, TransformCacheTest, testing::ValuesIn(kChanges));

// What caches of derived values key on: a move changes the version of the moved transform and of
// everything below it, and of nothing else.
TEST(TransformVersionTest, AMoveChangesTheWorldVersionOfItsSubtreeOnly) {
  Hierarchy h;
  std::vector<std::uint64_t> before;
  for (const Transform* t : h.all()) before.push_back(t->worldVersion());
  h.middle->SetLocalPosition({0, 2, 0});
  h.middle->SetLocalPosition({0, 3, 0});  // before any read: still one change to report
  EXPECT_EQ(h.root->worldVersion(), before[0]);
  EXPECT_NE(h.middle->worldVersion(), before[1]);
  EXPECT_NE(h.leaf->worldVersion(), before[2]);
  EXPECT_EQ(h.other->worldVersion(), before[3]);
  const std::uint64_t leafAfter = h.leaf->worldVersion();
  static_cast<void>(h.leaf->position());
  EXPECT_EQ(h.leaf->worldVersion(), leafAfter) << "reading changes nothing";
  // Root is two levels above leaf, so the change has to pass through middle to be seen.
  h.root->SetLocalScale({1, 1, 1});
  EXPECT_NE(h.leaf->worldVersion(), leafAfter);
}

}  // namespace
