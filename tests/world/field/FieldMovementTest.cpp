#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/framework/ScriptedRandom.h"
#include "world/field/FieldMovement.h"

namespace Orv::Testing {
namespace {

using Engine::Vector3;
using Rpg::FieldMovement;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(FieldMovement, AxesMoveAlongTheCamerasFlattenedRightAndForward) {
  struct Case {
    float h, v;
    Vector3 camera, expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0, 1, {0, -1, 1}, {0, 0, 1}},     // north, looking down at 45 degrees
      {1, 0, {0, -1, 1}, {1, 0, 0}},     // right of north is east
      {1, 1, {0, -5, 1}, {1, 0, 1}},     // the tilt does not shorten the move
      {1, 0, {1, 0, 0}, {0, 0, -1}},     // right of east is south
      {1, 1, {0, -1, 0}, {0, 0, 0}},     // straight down: no horizontal forward
      {1, 1, {nan, 0, 1}, {0, 0, 0}},
      {nan, 1, {0, 0, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    ExpectNear(FieldMovement::CameraRelative(c.h, c.v, c.camera), c.expected);
  }
}

TEST(FieldMovement, TheSpeedShareIsCappedAtOneAndZeroInsideTheDeadZone) {
  struct Case {
    float length, share;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.1999f, 0.0f}, Case{0.2f, 0.2f}, Case{0.7f, 0.7f}, Case{1.0f, 1.0f},
                        Case{1.4142f, 1.0f}, Case{50.0f, 1.0f}})
    EXPECT_EQ(FieldMovement::SpeedShare(c.length), c.share) << c.length;
  // The blend moves a share of the way, never past the target.
  EXPECT_FLOAT_EQ(FieldMovement::BlendSpeed(0.0f, 6.0f, 10.0f, 1.0f / 64.0f), 6.0f * 10.0f / 64.0f);
  EXPECT_EQ(FieldMovement::BlendSpeed(1.0f, 6.0f, 10.0f, 1.0f), 6.0f);
}

TEST(FieldMovement, RotateTowardsTurnsByAtMostTheStepAndAboutTheVerticalWhenOpposite) {
  const float quarter = 3.14159265f / 2.0f;
  struct Case {
    Vector3 from, to;
    float radians, magnitude;
    Vector3 expected;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, quarter / 2.0f, 1000.0f, {s, 0, s}},  // half way round
      {{0, 0, 1}, {1, 0, 0}, 10.0f, 1000.0f, {1, 0, 0}},           // no overshoot
      {{0, 0, 1}, {0, 0, -1}, quarter, 1000.0f, {1, 0, 0}},         // opposite: about the vertical
      {{0, 0, 2}, {3, 0, 0}, quarter, 0.5f, {2.5f, 0, 0}},          // the length moves by its step
      {{0, 0, 0}, {0, 0, 1}, quarter, 0.25f, {0, 0, 0.25f}},        // from nothing: a straight move
      {{0, 0, 1}, {0, 0, 1}, quarter, 1000.0f, {0, 0, 1}},
  };
  for (const Case& c : cases) ExpectNear(FieldMovement::RotateTowards(c.from, c.to, c.radians, c.magnitude), c.expected);
}

TEST(FieldMovement, AnglesAndNormalsOfNothingAreZero) {
  EXPECT_NEAR(FieldMovement::Angle({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(FieldMovement::Angle({0, 0, 1}, {0, 0, -3}), 180.0f, 1e-4f);
  EXPECT_EQ(FieldMovement::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_EQ(FieldMovement::Normalized({0, 0, 0}), Vector3(0.0f));
  EXPECT_EQ(FieldMovement::Normalized({std::numeric_limits<float>::infinity(), 0, 0}), Vector3(0.0f));
  ExpectNear(FieldMovement::Normalized({3, 0, 4}), {0.6f, 0, 0.8f});
}

TEST(FieldMovement, RandomPointsFillTheBallFromThreeDraws) {
  {
    ScriptedRandom random{1.0, 0.0, 1.0};  // the top of the ball
    ExpectNear(FieldMovement::RandomInsideSphere(5.0f), {0, 5, 0});
  }
  {
    ScriptedRandom random{0.0, 3.14159265, 0.125};  // west, half way out
    ExpectNear(FieldMovement::RandomInsideSphere(4.0f), {-2, 0, 0}, 1e-4f);
  }
}

}  // namespace
}  // namespace Orv::Testing
