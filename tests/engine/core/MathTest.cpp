#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace Orv::Engine;

namespace {

TEST(Math, RotateTowardsTurnsByAtMostTheStepTheShorterWay) {
  const Quaternion from = Math::Identity();
  const Quaternion to = Math::AngleAxis(90.0f, Math::Up());
  const Quaternion step = Math::RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(Math::Angle(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Math::Angle(step, to), 60.0f, 1e-3f);
  EXPECT_EQ(Math::RotateTowards(from, to, 200.0f), to);
  // 270 degrees one way is 90 the other: the turn goes that way.
  const Quaternion back = Math::AngleAxis(270.0f, Math::Up());
  EXPECT_NEAR(Math::Angle(from, back), 90.0f, 1e-3f);
  const Vector3 forward = Math::RotateTowards(from, back, 45.0f) * Math::Forward();
  EXPECT_LT(forward.x, 0.0f);
}

TEST(Math, SmoothStepEasesBetweenTheEndsAndHoldsOutsideThem) {
  struct Case {
    float t, expected;
  };
  for (const Case& c : {Case{-1.0f, 6.0f}, Case{0.0f, 6.0f}, Case{0.25f, 6.0f + 6.0f * 0.15625f}, Case{0.5f, 9.0f},
                        Case{1.0f, 12.0f}, Case{2.0f, 12.0f}})
    EXPECT_FLOAT_EQ(Math::SmoothStep(6.0f, 12.0f, c.t), c.expected) << c.t;
  EXPECT_FLOAT_EQ(Math::SmoothStep(12.0f, 6.0f, 0.25f), 12.0f - 6.0f * 0.15625f) << "downwards too";
}

}  // namespace
