/*
 * Checks the damping, angle and range helpers of Mathf against bounds and hand-worked values.
 */
#include "engine/core/math_utils.h"

#include <gtest/gtest.h>

namespace {

using engine::Mathf;
using engine::Vector3;

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
  // SmoothDamp keeps its velocity here between calls, so the same variable goes into every step.
  float v = 0.0f;
  float x = 0.0f;
  float previous = 0.0f;
  for (int i = 0; i < 300; ++i) {
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GE(x, previous);
    EXPECT_LE(x, 10.0f);
    previous = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);

  Vector3 vel(0.0f);
  Vector3 p(0.0f);
  for (int i = 0; i < 300; ++i) p = Mathf::SmoothDamp(p, Vector3(3, -4, 0), vel, 0.2f, 5.0f, 1.0f / 60);
  EXPECT_NEAR(glm::length(p - Vector3(3, -4, 0)), 0.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  Vector3 vel(0.0f);
  Vector3 p(0.0f);
  p = Mathf::SmoothDamp(p, Vector3(100, 0, 0), vel, 0.1f, 1.0f, 0.1f);
  // A top speed of 1 over 0.1 seconds allows 0.1 of travel; the rest is tolerance.
  EXPECT_LE(p.x, 0.11f);
}

TEST(MathfTest, AnglesAndRepeats) {
  // The shortest way from 350 to 10 crosses 360, hence +20 and not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
  // Equal ends would mean dividing by zero; the result is 0 instead.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
}

}  // namespace
