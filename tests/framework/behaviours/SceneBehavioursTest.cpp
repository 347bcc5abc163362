/*
 * Checks small scene components by building a few objects in a fresh World, stepping it by hand
 * and reading back activity, transforms or liveness. World is constructed first in each test that
 * creates objects, because GameObject::Create names no world. Time passes only through Step or the
 * Runner helpers, so timer results depend on frame counts and the time scale, not on the wall
 * clock. Handles are used where an object may be destroyed during the test, plain references where
 * it is expected to survive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runner.h"
#include "framework/behaviours/AutoDestroy.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "framework/behaviours/AutoRotate.h"
#include "framework/behaviours/CustomImageEffect.h"
#include "framework/behaviours/CameraFacingBillboard.h"
#include "framework/behaviours/FollowTransform.h"
#include "framework/core/Math3d.h"
#include "framework/core/ProjectileMath.h"
#include "framework/behaviours/RotateWorldSpace.h"
#include "framework/behaviours/SpawnOnGround.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/behaviours/ToggleComponentOnEnable.h"

using namespace Orv::Engine;
using namespace Orv::Common;

namespace {
// Adds the component while the object is inactive, so that its enable step sees the finished
// settings. Added to an active object, it would be enabled at once with the default field values.
// The final SetActive(true) is what starts the timer.
AutoDestroy& Timed(GameObject& go, float timer, bool ignoreTime, bool deactivateOnly) {
  go.SetActive(false);
  auto& ad = go.AddComponent<AutoDestroy>();
  ad.isTimer = true;
  ad.timer = timer;
  ad.ignoreTime = ignoreTime;
  ad.deactivateOnly = deactivateOnly;
  go.SetActive(true);
  return ad;
}
}  // namespace

// Both timers are 2 s, but only the one with ignoreTime runs while the time scale is 0. The paused
// run lasts two frames longer than the timer, so frame rounding cannot keep the real-time object
// alive. After the pause the other still survives 1.9 s, which shows that none of the paused time
// was counted against it.
TEST(AutoDestroy, GameTimerWaitsOutAPauseRealTimerDoesNot) {
  World world;
  Handle<GameObject> game = GameObject::Create("game");
  Handle<GameObject> real = GameObject::Create("real");
  Timed(*game, 2.0f, false, false);
  Timed(*real, 2.0f, true, false);
  world.SetTimeScale(0.0f);
  Runner::RunSeconds(world, 2.0f + 2 * Runner::kFrame);
  EXPECT_TRUE(game);
  EXPECT_FALSE(real);
  world.SetTimeScale(1.0f);
  Runner::RunSeconds(world, 1.9f);
  EXPECT_TRUE(game);
  EXPECT_TRUE(Runner::RunUntil(world, [&] { return !game; }, 16));
}

TEST(AutoDestroy, DisablingRemovesTheObjectAtOnce) {
  World world;
  Handle<GameObject> destroyed = GameObject::Create("a");
  destroyed->AddComponent<AutoDestroy>();
  // A plain reference is enough here: deactivateOnly leaves the object in existence, so activeSelf
  // can still be read after the step. The destroyed one needs a Handle, which turns false once its
  // object is gone.
  auto& kept = GameObject::Create("b");
  kept.AddComponent<AutoDestroy>().deactivateOnly = true;
  auto* comp = destroyed->GetComponent<AutoDestroy>();
  comp->SetEnabled(false);
  kept.GetComponent<AutoDestroy>()->SetEnabled(false);
  world.Step(Runner::kFrame);
  EXPECT_FALSE(destroyed);
  EXPECT_FALSE(kept.activeSelf());
}

TEST(AutoDestroy, ReusedPooledEffectGetsItsWholeTimer) {
  World world;
  auto& fx = GameObject::Create("fx");
  Timed(fx, 1.0f, false, true);
  Runner::RunSeconds(world, 0.5f);
  fx.SetActive(false);  // back to the pool early
  fx.SetActive(true);   // reused
  // By now 0.5 + 0.75 = 1.25 s have passed since the first activation, but only 0.75 s since the
  // second. A timer carried over from the first use would have ended at 1 s and switched the
  // object off.
  Runner::RunSeconds(world, 0.75f);
  EXPECT_TRUE(fx.activeSelf()) << "the first use's timer must not end the second use";
  EXPECT_TRUE(Runner::RunUntil(world, [&] { return !fx.activeSelf(); }, 32));
}

TEST(ToggleComponentOnEnable, SetsTheListWhileActiveAndTheOppositeWhileNot) {
  World world;
  auto& target = GameObject::Create("target");
  auto& listed = target.AddComponent<AutoRotate>();
  auto& go = GameObject::Create("toggle");
  // The list must be filled before the object becomes active, since the toggle acts on whatever it
  // holds at the moment it is enabled.
  go.SetActive(false);
  auto& toggle = go.AddComponent<ToggleComponentOnEnable>();
  toggle.components.emplace_back(&listed);
  go.SetActive(true);
  // With the default settings, enabling switches the listed components off and disabling switches
  // them on. Neither check needs a world step, so the change must happen inside SetActive.
  EXPECT_FALSE(listed.enabled());
  go.SetActive(false);
  EXPECT_TRUE(listed.enabled());
}

TEST(SmallBehaviours, FollowRotateAndFace) {
  World world;
  auto& target = GameObject::Create("target");
  target.transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& follower = GameObject::Create("follower");
  auto& follow = follower.AddComponent<FollowTransform>();
  follow.target = &target.transform();
  follow.offset = {0.0f, 1.0f, 0.0f};
  auto& spinner = GameObject::Create("spinner");
  // One frame is 1/64 s, so 64 degrees per second gives exactly 1 degree after the single step
  // below.
  spinner.AddComponent<AutoRotate>().rotation = {0.0f, 64.0f, 0.0f};
  auto& facing = GameObject::Create("facing");
  facing.AddComponent<RotateWorldSpace>().angle = 90.0f;
  world.Step(Runner::kFrame);
  EXPECT_EQ(follower.transform().position(), Vector3(1.0f, 3.0f, 3.0f));
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 1.0f, 1e-4f);
  // Both vectors have unit length, so a dot product of 1 means the same direction: a world angle
  // of 90 turns forward onto the right axis.
  EXPECT_NEAR(glm::dot(facing.transform().forward(), Math::Right()), 1.0f, 1e-5f);

  // The follower still refers to the destroyed transform. The following steps must neither read it
  // nor move the follower from its last place, (1, 2, 3) plus the offset (0, 1, 0).
  Destroy(&target);
  world.Step(Runner::kFrame);
  world.Step(Runner::kFrame);
  EXPECT_EQ(follower.transform().position(), Vector3(1.0f, 3.0f, 3.0f)) << "stays put once the target is gone";
}

TEST(SmallBehaviours, SpawnPointDefaultsAndTag) {
  World world;
  auto& go = GameObject::Create("spawn");
  auto& sp = go.AddComponent<SpawnPoint>();
  EXPECT_EQ(sp.spawnName, "Default");
  EXPECT_STREQ(SpawnPoint::STR_End, "End");
  // The test never sets a tag itself; adding the component is what makes the object findable under
  // this one.
  EXPECT_EQ(GameObject::FindWithTag("SpawnPoint"), &go);
}

TEST(GeometryHelpers, PlaneProjectionAndLaunchSpeed) {
  // Projection removes the part along the plane's normal. With the normal pointing up, only y = 4
  // is dropped and x and z stay as they were.
  Vector3 flat = Math3d::ProjectVectorOnPlane(Math::Up(), {3.0f, 4.0f, -2.0f});
  EXPECT_EQ(flat, Vector3(3.0f, 0.0f, -2.0f));
  // At 45 degrees from level ground the range is v^2 / g.
  float v = ProjectileMath::LaunchSpeed(10.0f, 0.0f, 9.81f, 0.785398163f);
  // Solved for speed, v = sqrt(10 * 9.81), about 9.90. Squaring it and dividing by g must give the
  // distance of 10 back.
  EXPECT_NEAR(v * v / 9.81f, 10.0f, 1e-3f);
  // Launching from above the target needs less speed.
  EXPECT_LT(ProjectileMath::LaunchSpeed(10.0f, 2.0f, 9.81f, 0.785398163f), v);
}

TEST(SmallBehaviours, BillboardShowsTheCameraTheScreensFace) {
  World world;
  auto& camObject = GameObject::Create("Camera");
  camObject.SetTag("MainCamera");
  camObject.AddComponent<Camera>();
  // Pitch and yaw are both non-zero, so a billboard that turned only around the vertical axis
  // would fail the checks on forward and up.
  camObject.transform().SetRotation(Math::Euler(30.0f, 45.0f, 0.0f));
  auto& plate = GameObject::Create("Plate");
  plate.AddComponent<CameraFacingBillboard>();
  world.Step(Runner::kFrame);
  // The plate takes the camera's own forward direction rather than the opposite one, so that it is
  // seen from the same side as a screen-aligned image.
  EXPECT_NEAR(glm::dot(plate.transform().forward(), camObject.transform().forward()), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(plate.transform().up(), camObject.transform().up()), 1.0f, 1e-5f);
}

TEST(SmallBehaviours, SpawnOnGroundDropsOntoWhatIsBelowOrStays) {
  World world;
  auto& ground = GameObject::Create("Ground");
  ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
  // A box 1 high centred at y = -0.5 has its top at y = 0. It reaches 5 units each way in x and z,
  // so the chest at (1, 2) is above it while the object at x = 50 has nothing below and keeps its
  // height.
  ground.AddComponent<BoxCollider>().size = {10.0f, 1.0f, 10.0f};
  auto& chest = GameObject::Create("Chest");
  chest.transform().SetPosition({1.0f, 4.0f, 2.0f});
  chest.AddComponent<SpawnOnGround>();
  auto& floating = GameObject::Create("Beyond");
  floating.transform().SetPosition({50.0f, 4.0f, 0.0f});
  floating.AddComponent<SpawnOnGround>();
  world.Step(Runner::kFrame);
  EXPECT_NEAR(glm::distance(chest.transform().position(), Vector3(1.0f, 0.0f, 2.0f)), 0.0f, 1e-5f);
  EXPECT_EQ(floating.transform().position(), Vector3(50.0f, 4.0f, 0.0f));
}

// The renderer finds the effect among the camera's image effects and takes its material.
TEST(CustomImageEffect, GivesTheRendererItsMaterial) {
  Orv::Engine::World world;
  auto& cam = Orv::Engine::GameObject::Create("Camera");
  cam.AddComponent<Orv::Engine::Camera>();
  Orv::Engine::ImageEffectMaterial sepia;
  sepia.effect = "Sepia";
  auto& effect = cam.AddComponent<Orv::Common::CustomImageEffect>();
  // The lookup goes by the base type, as a renderer that knows nothing of the concrete class would
  // do it.
  auto effects = cam.GetComponents<Orv::Engine::ImageEffect>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->EffectMaterial(), nullptr) << "no material: nothing to pass through";
  // The effect passes on this very address, not a copy, so the material has to stay alive for as
  // long as the effect is used.
  effect.effectMaterial = &sepia;
  EXPECT_EQ(effects[0]->EffectMaterial(), &sepia);
  EXPECT_TRUE(Orv::Engine::ImageEffectMaterial::IsKnownEffect(sepia.effect));
  EXPECT_FALSE(Orv::Engine::ImageEffectMaterial::IsKnownEffect("Blur"));
}
