/*
 * Checks that position, rotation and scale can be read back from a matrix and applied to a
 * transform. Matrices are composed from known parts, taken apart by the utility and compared
 * within small tolerances. The rotation test runs once for each entry of a table of angles.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/utilities/matrix4x4_utility.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using game::Matrix4x4Utility;

struct RotationCase {
  // Also becomes part of the generated test's name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  Vector3 euler;
};

// Lets the test framework print a case by its name when it reports a parameter.
std::ostream& operator<<(std::ostream& out, const RotationCase& c) { return out << c.name; }

const RotationCase kRotations[] = {
    {"Identity", {0, 0, 0}},     {"AboutX", {40, 0, 0}},           {"AboutY", {0, 120, 0}},
    {"AboutZ", {0, 0, -75}},     {"Mixed", {30, 200, 10}},         {"HalfTurnAboutY", {0, 180, 0}},
    {"NearlyHalfTurn", {170, 5, -160}},
};

// A matrix as the engine builds it: translate, rotate, scale.
Matrix4x4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Applied right to left: with no rotation, scale (2, 3, 4) and position (1, 2, 3), the point (1,
  // 1, 1) goes to (3, 5, 7). Another order would scale or turn the translation too.
  return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4x4(1.0f), scale);
}

struct MatrixRotationTest : testing::TestWithParam<RotationCase> {};

TEST_P(MatrixRotationTest, TheRotationComesBackUpToSign) {
  const Quaternion q = engine::EulerToQuaternion(GetParam().euler);
  const Matrix4x4 m = Compose({1, 2, 3}, q, {2, 3, 4});
  // The formula reads the rotation of an unscaled matrix.
  const Quaternion got = Matrix4x4Utility::GetRotation(glm::mat4_cast(q));
  // Compared by angle, because q and -q are the same rotation. A 200 degree turn about Y has w =
  // cos(100°), about -0.17, while the utility answers with w at or above 0.
  EXPECT_LT(engine::Angle(got, q), 0.05f);
  EXPECT_GE(got.w, 0.0f);
  EXPECT_EQ(Matrix4x4Utility::GetPosition(m), Vector3(1, 2, 3));
  const Vector3 scale = Matrix4x4Utility::GetScale(m);
  EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
  EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
  EXPECT_NEAR(scale.z, 4.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rotations, MatrixRotationTest, testing::ValuesIn(kRotations),
                         [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

TEST(Matrix4x4UtilityTest, AZeroDifferenceCountsAsPositive) {
  // A half turn about Y: m21 - m12 and m10 - m01 are 0, so x and z take the positive sign.
  const Quaternion got = Matrix4x4Utility::GetRotation(glm::mat4_cast(engine::AngleAxis(180.0f, {0, 1, 0})));
  EXPECT_NEAR(got.w, 0.0f, 1e-3f);
  // With w at 0, y = 1 and y = -1 describe the same half turn, so only the size is checked.
  EXPECT_NEAR(std::abs(got.y), 1.0f, 1e-3f);
  EXPECT_GE(got.x, 0.0f);
  EXPECT_GE(got.z, 0.0f);
}

TEST(Matrix4x4UtilityTest, ToTransformSetsWorldRotationAndPositionAndLocalScale) {
  engine::World world;
  engine::GameObject* parent = world.CreateGameObject("Parent");
  // The offset parent tells world from local position: for world x to be 1, the child's local x
  // must be -9. Writing 1 as the local value would put the child at 11.
  parent->transform()->SetPosition({10, 0, 0});
  engine::GameObject* child = world.CreateGameObject("Child");
  child->transform()->SetParent(parent->transform());
  const Quaternion q = engine::EulerToQuaternion({0, 90, 0});
  Matrix4x4Utility::ToTransform(Compose({1, 2, 3}, q, {2, 2, 2}), child->transform());
  const Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f, 1e-4f);
  EXPECT_LT(engine::Angle(child->transform()->rotation(), q), 0.05f);
  const Vector3 s = child->transform()->localScale();
  EXPECT_NEAR(s.x, 2.0f, 1e-5f);
  EXPECT_NEAR(s.z, 2.0f, 1e-5f);
  // A null transform must be accepted and do nothing; the check is that the call returns.
  Matrix4x4Utility::ToTransform(Matrix4x4(1.0f), nullptr);
}

}  // namespace
