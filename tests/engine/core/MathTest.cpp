/*
 * Checks turning, easing and random points against values worked out by hand. The random cases
 * replace the generator with a scripted list of draws, so each expected point follows from known
 * numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RandomPoints.h"

using namespace Orv::Engine;

namespace {

TEST(Math, RotateTowardsTurnsByAtMostTheStepTheShorterWay) {
  const Quaternion from = Math::Identity();
  const Quaternion to = Math::AngleAxis(90.0f, Math::Up());
  const Quaternion step = Math::RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(Math::Angle(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Math::Angle(step, to), 60.0f, 1e-3f);
  // 200 degrees is more than the 90 left, so the turn stops at the target and returns it exactly,
  // which == relies on.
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
  // 0.15625 is 3t^2 - 2t^3 at t = 0.25, that is 0.1875 - 0.03125.
  for (const Case& c : {Case{-1.0f, 6.0f}, Case{0.0f, 6.0f}, Case{0.25f, 6.0f + 6.0f * 0.15625f}, Case{0.5f, 9.0f},
                        Case{1.0f, 12.0f}, Case{2.0f, 12.0f}})
    EXPECT_FLOAT_EQ(Math::SmoothStep(6.0f, 12.0f, c.t), c.expected) << c.t;
  EXPECT_FLOAT_EQ(Math::SmoothStep(12.0f, 6.0f, 0.25f), 12.0f - 6.0f * 0.15625f) << "downwards too";
}

// Each case gives the uniform draws in the order they are asked for; the point comes back scaled
// into the unit shape, never outside it.
TEST(Math, RandomPointsInTheUnitCircleAndBallComeFromTheirDraws) {
  auto drawing = [](std::vector<float> draws) {
    return [draws, next = std::size_t{0}](float min, float max) mutable {
      // at() throws when more draws are asked for than the case lists.
      const float u = draws.at(next++);
      EXPECT_GE(u, min);
      EXPECT_LE(u, max);
      return u;
    };
  };
  const float pi = 3.14159265f;
  struct Circle {
    std::vector<float> draws;
    Vector2 expected;
  };
  // The draws are an angle, then a value whose square root is the radius: 0.25 gives 0.5.
  for (const Circle& c : {Circle{{0.0f, 1.0f}, {1.0f, 0.0f}}, Circle{{pi / 2.0f, 0.25f}, {0.0f, 0.5f}},
                          Circle{{pi, 0.0f}, {0.0f, 0.0f}}}) {
    const Vector2 p = Math::InsideUnitCircle(drawing(c.draws));
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
  }
  struct Ball {
    std::vector<float> draws;
    Vector3 expected;
  };
  // The draws are the height, the angle about y, then a value whose cube root is the radius: 0.125
  // gives 0.5, which angle pi puts at x = -0.5.
  for (const Ball& c : {Ball{{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}}, Ball{{0.0f, pi, 0.125f}, {-0.5f, 0.0f, 0.0f}},
                        Ball{{-1.0f, 2.0f * pi, 1.0f}, {0.0f, -1.0f, 0.0f}}}) {
    const Vector3 p = Math::InsideUnitSphere(drawing(c.draws));
    EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-5f);
    EXPECT_LE(glm::length(p), 1.0f + 1e-6f);
  }
}

}  // namespace
