#include <gtest/gtest.h>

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

struct EulerCase {
  Vector3 euler;
  Vector3 forwardOfRotation;
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesZThenXThenYAndReadsBack) {
  const EulerCase& c = GetParam();
  const Quaternion q = engine::EulerToQuaternion(c.euler);
  ExpectNear(q * Vector3(0, 0, 1), c.forwardOfRotation);
  const Quaternion back = engine::EulerToQuaternion(engine::QuaternionToEuler(q));
  EXPECT_NEAR(engine::Angle(q, back), 0.0f, 0.05f);
}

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
  child->SetParent(parent);
  ExpectNear(child->position(), {1, 2, 3});
  ExpectNear(child->lossyScale(), {1, 1, 1});
  ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
  child->SetParent(nullptr);
  ExpectNear(child->position(), {1, 2, 3});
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
  EXPECT_EQ(a->transform()->Find("C"), nullptr);
  EXPECT_EQ(a->transform()->FindDeep("C"), c->transform());
  EXPECT_EQ(world.Find("A/B/C"), c);
  EXPECT_EQ(world.Find("C"), c);
}

}  // namespace
