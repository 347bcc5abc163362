/*
 * Checks camera projection and the virtual cameras that move the main camera. Virtual cameras
 * compete by priority; the brain picks the live one as frames run and writes its pose, blended or
 * cut, to the transform of the camera tagged MainCamera, with impulses shaking the result. Target
 * groups and blend lists are tested on the same path. Changes to priority or activity show in the
 * camera after the next RunFrames, and blend times are counted in frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/display/Display.h"
#include "engine/core/Runner.h"
#include "engine/camera/VirtualCamera.h"

using namespace Orv::Engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

Camera& MainCamera() {
  auto& go = GameObject::Create("Main Camera");
  // Camera::main() finds its camera by this tag; an untagged camera is not found.
  go.SetTag("MainCamera");
  return go.AddComponent<Camera>();
}

VirtualCamera& Vcam(const char* name, int priority, Vector3 at) {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition(at);
  auto& v = go.AddComponent<VirtualCamera>();
  v.priority = priority;
  return v;
}
}  // namespace

TEST(Camera, ProjectsToViewportAndScreenAndBack) {
  World world;
  Display::Current().SetResolution(1600, 900, FullScreenMode::Windowed);
  auto& cam = MainCamera();
  cam.fieldOfView = 90.0f;
  EXPECT_EQ(Camera::main(), &cam);
  EXPECT_EQ(cam.aspect(), 1600.0f / 900.0f);

  // Viewport coordinates run from 0 to 1 with the centre at 0.5, and z carries the distance in
  // front of the camera.
  ExpectNear(cam.WorldToViewportPoint({0.0f, 0.0f, 10.0f}), {0.5f, 0.5f, 10.0f});
  ExpectNear(cam.WorldToViewportPoint({0.0f, 10.0f, 10.0f}), {0.5f, 1.0f, 10.0f});  // top edge at 45 degrees
  // With a vertical field of 90 degrees, the view at depth 10 reaches 10 up and down and 10 * 16/9
  // to each side. This point is the lower left corner, so screen pixels count from there.
  ExpectNear(cam.WorldToScreenPoint({-10.0f * 1600.0f / 900.0f, -10.0f, 10.0f}), {0.0f, 0.0f, 10.0f});
  Vector3 p{3.0f, -2.0f, 7.0f};
  ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);

  cam.transform().SetPosition({5.0f, 0.0f, 0.0f});
  cam.transform().SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));  // looking along +X
  ExpectNear(cam.forward(), {1.0f, 0.0f, 0.0f});
  ExpectNear(cam.up(), {0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(cam.WorldToViewportPoint({15.0f, 0.0f, 0.0f}).z, 10.0f, 1e-4f);
  EXPECT_LT(cam.WorldToViewportPoint({-5.0f, 0.0f, 0.0f}).z, 0.0f) << "behind the camera";
  // This point is beside the eye, at depth 0, where a plain perspective divide would be a division
  // by zero.
  Vector3 atEye = cam.WorldToViewportPoint({5.0f, 1.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(atEye.x) && std::isfinite(atEye.y)) << "a point in the camera's plane stays finite";
}

TEST(Camera, OrthographicRenderTargetsAndSwitches) {
  World world;
  auto& go = GameObject::Create("Minimap");
  auto& cam = go.AddComponent<Camera>();
  RenderTexture small;
  small.width = 256;
  small.height = 128;
  cam.orthographic = true;
  cam.orthographicSize = 100.0f;
  cam.targetTexture = &small;
  go.transform().SetPosition({0.0f, 50.0f, 0.0f});
  go.transform().SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));  // straight down
  EXPECT_EQ(cam.pixelWidth(), 256);
  EXPECT_EQ(Camera::main(), nullptr) << "only cameras tagged MainCamera are main";
  // The size 100 is half the view's height. Looking straight down, world +Z is up in the picture,
  // so z = 100 lies on the top edge, and the depth is the camera's height of 50.
  ExpectNear(cam.WorldToViewportPoint({0.0f, 0.0f, 100.0f}), {0.5f, 1.0f, 50.0f});
  // The 256 by 128 target is twice as wide as high, so half the width is 200 units: x = 200 is the
  // right edge at pixel 256, and z = 0 is the middle row, 64.
  ExpectNear(cam.WorldToScreenPoint({200.0f, 0.0f, 0.0f}), {256.0f, 64.0f, 50.0f});

  cam.renderPostProcessing = true;
  cam.antialiasing = AntialiasingMode::SubpixelMorphological;
  EXPECT_EQ(static_cast<int>(cam.antialiasing), 2);
}

TEST(VirtualCamera, GoesLiveWhenItsObjectActivates) {
  World world;
  auto& cam = MainCamera();
  auto& outdoor = Vcam("Outdoor", 10, {0.0f, 10.0f, -10.0f});
  auto& indoor = Vcam("Indoor", 10, {0.0f, 3.0f, -3.0f});
  indoor.gameObject().SetActive(false);
  // A cut puts the camera at the new pose within one frame, so each step below can compare
  // positions exactly.
  CameraBrain::Current().defaultBlend = {CameraBlendStyle::Cut, 0.0f};
  Runner::RunFrames(world, 1);
  EXPECT_TRUE(outdoor.IsLive());
  EXPECT_EQ(cam.transform().position(), Vector3(0.0f, 10.0f, -10.0f));

  indoor.gameObject().SetActive(true);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(CameraBrain::Current().ActiveVirtualCamera(), &indoor) << "equal priority: the last activated wins";
  EXPECT_EQ(cam.transform().position(), Vector3(0.0f, 3.0f, -3.0f));

  outdoor.priority = 20;
  Runner::RunFrames(world, 1);
  EXPECT_TRUE(outdoor.IsLive()) << "a higher priority wins";
  outdoor.gameObject().SetActive(false);
  Runner::RunFrames(world, 1);
  EXPECT_TRUE(indoor.IsLive());
  // Outdoor is already inactive, so destroying Indoor leaves no candidate.
  Destroy(&indoor.gameObject());
  Runner::RunFrames(world, 2);
  EXPECT_EQ(CameraBrain::Current().ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(cam.transform().position(), Vector3(0.0f, 3.0f, -3.0f)) << "with none live the camera stays";
}

TEST(VirtualCamera, FollowsAimsAndOrbits) {
  World world;
  auto& cam = MainCamera();
  auto& leader = GameObject::Create("leader").transform();
  leader.SetPosition({4.0f, 0.0f, 4.0f});
  auto& v = Vcam("Outdoor", 10, {});
  v.follow = leader;
  v.lookAt = leader;
  v.followOffset = {0.0f, 0.0f, -10.0f};
  Runner::RunFrames(world, 1);
  // The target at (4, 0, 4) plus the offset (0, 0, -10) gives (4, 0, -6).
  ExpectNear(cam.transform().position(), {4.0f, 0.0f, -6.0f});
  ExpectNear(cam.forward(), {0.0f, 0.0f, 1.0f});

  v.xAxisValue = 90.0f;  // the orbit axis turns the offset about the target
  Runner::RunFrames(world, 1);
  // Turning the offset by 90 degrees about the vertical makes it (-10, 0, 0), so the camera stands
  // at (-6, 0, 4) and looks along +X at the target.
  ExpectNear(cam.transform().position(), {-6.0f, 0.0f, 4.0f});
  ExpectNear(cam.forward(), {1.0f, 0.0f, 0.0f});
  EXPECT_EQ(v.transform().position(), cam.transform().position()) << "the virtual camera's object moves too";
}

TEST(CameraBrain, BlendsOverTheDefaultTimeOnScaledTime) {
  World world;
  auto& cam = MainCamera();
  auto& a = Vcam("A", 10, {0.0f, 0.0f, 0.0f});
  auto& b = Vcam("B", 5, {8.0f, 0.0f, 0.0f});
  auto& brain = CameraBrain::Current();
  brain.defaultBlend = {CameraBlendStyle::Linear, 0.5f};
  Runner::RunFrames(world, 1);
  EXPECT_FALSE(brain.IsBlending()) << "the first camera cuts in";

  b.priority = 20;
  // The blend lasts 0.5 s, or 32 frames. Sixteen frames bring a linear blend half way from x = 0
  // to 8, and the frame that sees the new priority counts as the first of them.
  Runner::RunFrames(world, 16);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_TRUE(b.IsLive());
  EXPECT_EQ(cam.transform().position().x, 4.0f);
  world.SetTimeScale(0.0f);
  Runner::RunFrames(world, 10);
  EXPECT_EQ(cam.transform().position().x, 4.0f) << "a paused game holds the blend";
  world.SetTimeScale(1.0f);
  Runner::RunFrames(world, 16);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(cam.transform().position().x, 8.0f);
  (void)a;
}

TEST(TargetGroup, SitsAtTheWeightedCentreOfItsLivingMembers) {
  World world;
  auto& group = GameObject::Create("Group").AddComponent<TargetGroup>();
  auto& p = GameObject::Create("p").transform();
  auto& q = GameObject::Create("q");
  auto& r = GameObject::Create("r").transform();
  p.SetPosition({0.0f, 0.0f, 0.0f});
  q.transform().SetPosition({6.0f, 0.0f, 0.0f});
  r.SetPosition({100.0f, 0.0f, 0.0f});
  group.AddMember(p, 1.0f, 1.0f);
  group.AddMember(q.transform(), 2.0f, 1.0f);
  group.AddMember(r, 0.0f, 1.0f);
  // (1 * 0 + 2 * 6) / (1 + 2) = 4.
  EXPECT_EQ(group.Center(), Vector3(4.0f, 0.0f, 0.0f)) << "weight 0 counts for nothing";
  // The radius reaches round the farthest counted member: p is 4 from the centre and has a radius
  // of 1, which makes 5, while q gives 2 + 1 = 3. The member at x = 100 has weight 0 and is left
  // out.
  EXPECT_EQ(group.Radius(), 5.0f);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(group.transform().position(), Vector3(4.0f, 0.0f, 0.0f));

  Destroy(&q);
  Runner::RunFrames(world, 2);
  EXPECT_EQ(group.transform().position(), Vector3(0.0f, 0.0f, 0.0f));
  group.RemoveMember(p);
  // The member of weight 0 is still in the group, yet the group counts as empty, and its centre
  // falls back to its own position instead of dividing by a total weight of 0.
  EXPECT_TRUE(group.IsEmpty());
  EXPECT_EQ(group.Center(), group.transform().position());
}

TEST(BlendListCamera, HoldsThenBlendsThroughItsChildren) {
  World world;
  auto& cam = MainCamera();
  auto& outdoor = Vcam("Outdoor", 10, {0.0f, 10.0f, 0.0f});
  auto& zoomGo = GameObject::Create("Zoomer");
  auto& zoom = zoomGo.AddComponent<BlendListCamera>();
  zoom.priority = 10;
  auto& far = GameObject::Create("Far", &zoomGo.transform()).AddComponent<VirtualCamera>();
  auto& near = GameObject::Create("Near", &zoomGo.transform()).AddComponent<VirtualCamera>();
  far.transform().SetPosition({0.0f, 10.0f, 0.0f});
  near.transform().SetPosition({0.0f, 2.0f, 0.0f});
  // A priority above all the others, to show that a child of a blend list does not compete for the
  // camera itself.
  near.priority = 100;
  zoom.style = CameraBlendStyle::Linear;
  // Each entry is a camera, its hold time and the time of the blend into it: Far is held for 0.25
  // s, 16 frames, then the view blends to Near over 0.5 s, 32 frames.
  zoom.instructions = {{far, 0.25f, 0.0f}, {near, 0.0f, 0.5f}};
  zoomGo.SetActive(false);
  CameraBrain::Current().defaultBlend = {CameraBlendStyle::Cut, 0.0f};
  Runner::RunFrames(world, 1);
  EXPECT_TRUE(outdoor.IsLive()) << "children of a blend list are never live on their own";

  // The list has the same priority as Outdoor, so it wins by being activated later.
  zoomGo.SetActive(true);
  Runner::RunFrames(world, 16);
  EXPECT_TRUE(zoom.IsLive());
  EXPECT_EQ(cam.transform().position().y, 10.0f) << "held on the first";
  Runner::RunFrames(world, 16);
  // Sixteen of the 32 blend frames have run, half way from y = 10 to 2.
  EXPECT_EQ(cam.transform().position().y, 6.0f) << "half way through the blend";
  Runner::RunFrames(world, 40);
  EXPECT_EQ(cam.transform().position().y, 2.0f) << "rests on the last";

  // Another camera takes over for a while (a battle); when the zoom is live again it starts over.
  auto& battle = Vcam("Battle", 50, {0.0f, 30.0f, 0.0f});
  Runner::RunFrames(world, 4);
  EXPECT_EQ(cam.transform().position().y, 30.0f);
  battle.gameObject().SetActive(false);
  // Eight frames are still within the 16-frame hold. Had the list gone on from where it was, y
  // would be 2.
  Runner::RunFrames(world, 8);
  EXPECT_TRUE(zoom.IsLive());
  EXPECT_EQ(cam.transform().position().y, 10.0f) << "held on the first again";
}

TEST(ImpulseSource, ShakesTheLiveCameraAndSettles) {
  World world;
  auto& cam = MainCamera();
  Vcam("Outdoor", 10, {0.0f, 5.0f, 0.0f});
  auto& source = GameObject::Create("shake").AddComponent<ImpulseSource>();
  source.duration = 0.25f;
  source.frequency = 3.0f;
  Runner::RunFrames(world, 1);
  source.GenerateImpulse();
  EXPECT_EQ(CameraBrain::Current().ActiveImpulses(), 1);
  Runner::RunFrames(world, 3);
  EXPECT_NE(cam.transform().position().y, 5.0f);
  // With the three frames before, 19 have run, past the impulse's 16. The camera is back at
  // exactly 5, so the shake is added to the pose and does not build up in it.
  Runner::RunFrames(world, 16);
  EXPECT_EQ(CameraBrain::Current().ActiveImpulses(), 0);
  EXPECT_EQ(cam.transform().position().y, 5.0f);
}
