#include <gtest/gtest.h>

#include "app/presentation/CameraFlash.h"
#include "app/presentation/UnitAnimDirection.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "rpg/units/UnitState.h"

namespace Orv::Vellora {
namespace {

using Engine::GameObject;
constexpr float kFrame = 1.0f / 64.0f;

struct Flash {
  Engine::World world;
  GameObject& go = []() -> GameObject& {
    auto& o = GameObject::Create("Flash");
    o.SetActive(false);
    return o;
  }();
  Engine::Image& image = go.AddComponent<Engine::Image>();
  CameraFlash& flash = go.AddComponent<CameraFlash>();
  void Frames(int n) { Engine::Runner::RunFrames(world, n, kFrame); }
  float Alpha() const { return image.color.w; }
};

TEST(CameraFlash, EnablingShowsTheImageOpaqueAndItFadesOutOverItsLengthOfGameTime) {
  Flash f;
  f.image.color = {0.2f, 0.4f, 0.6f, 0.5f};
  f.go.SetActive(true);
  EXPECT_EQ(f.Alpha(), 1.0f) << "opaque at once";
  EXPECT_EQ(f.image.color.x, 0.2f) << "the colour is kept";
  EXPECT_TRUE(f.flash.flashing);
  f.Frames(6);  // 6/64 s of the 0.2 s fade
  EXPECT_NEAR(f.Alpha(), 1.0f - (6.0f / 64.0f) / 0.2f, 1e-5f);
  f.Frames(7);  // 13/64 s: past the end
  EXPECT_EQ(f.Alpha(), 0.0f);
  EXPECT_TRUE(f.flash.flashing) << "cleared on the frame after the fade";
  f.Frames(1);
  EXPECT_FALSE(f.flash.flashing);
}

TEST(CameraFlash, ARequestDuringAFlashIsDroppedAndOneAfterItStartsANewFlash) {
  Flash f;
  f.go.SetActive(true);
  f.Frames(4);
  const float start = f.flash.startTime;
  f.flash.doCameraFlash = true;
  f.Frames(1);
  EXPECT_EQ(f.flash.startTime, start) << "not restarted";
  EXPECT_FALSE(f.flash.doCameraFlash) << "the request is dropped, not kept for later";
  f.Frames(20);
  ASSERT_FALSE(f.flash.flashing);
  EXPECT_EQ(f.Alpha(), 0.0f);
  f.flash.doCameraFlash = true;
  f.Frames(1);
  EXPECT_TRUE(f.flash.flashing);
  EXPECT_GT(f.flash.startTime, start);
  EXPECT_GT(f.Alpha(), 0.9f);
}

TEST(CameraFlash, AFlashWithoutLengthEndsAtOnce) {
  EXPECT_EQ(CameraFlash::FadeAt(0.0f, 0.0f).alpha, 0.0f);
  EXPECT_TRUE(CameraFlash::FadeAt(0.0f, 0.0f).done);
  EXPECT_TRUE(CameraFlash::FadeAt(1.0f, -1.0f).done);
  EXPECT_FALSE(CameraFlash::FadeAt(0.1f, 0.2f).done);
}

// A unit's animator graph: one pose and the front/back flag.
const Engine::AnimatorController& UnitGraph() {
  static const Engine::AnimatorController graph = [] {
    Engine::AnimatorController c;
    c.name = "Unit";
    c.parameters = {{"VDir", Engine::AnimatorParameterType::Bool}};
    c.states = {{"Idle", 1.0f, true, 1.0f, {}, {}, {}}};
    return c;
  }();
  return graph;
}

// A unit drawn as a sprite, its animator holding "VDir", and the main camera.
struct Billboard {
  Engine::World world;
  GameObject& cameraObject = []() -> GameObject& {
    auto& o = GameObject::Create("Camera");
    o.SetTag("MainCamera");
    o.AddComponent<Engine::Camera>();
    return o;
  }();
  GameObject& unit = GameObject::Create("Unit");
  Rpg::UnitState& state = unit.AddComponent<Rpg::UnitState>();
  Engine::Animator& animator = [this]() -> Engine::Animator& {
    auto& a = unit.AddComponent<Engine::Animator>();
    a.SetController(&UnitGraph());
    return a;
  }();
  Engine::SpriteRenderer& sprite = GameObject::Create("Sprite", &unit.transform()).AddComponent<Engine::SpriteRenderer>();
  UnitAnimDirection& direction = [this]() -> UnitAnimDirection& {
    auto& d = unit.AddComponent<UnitAnimDirection>();
    d.unitSpriteRenderer = &sprite;
    d.hasVDir = true;
    return d;
  }();
  // The camera looking along the ground at `cameraYaw`, the unit facing `unitYaw`, one frame.
  void Look(float cameraYaw, float unitYaw) {
    cameraObject.transform().SetEulerAngles({30.0f, cameraYaw, 0.0f});
    unit.transform().SetEulerAngles({0.0f, unitYaw, 0.0f});
    Engine::Runner::RunFrames(world, 1, kFrame);
  }
};

TEST(UnitAnimDirection, MirrorsByTheUnitsSidewaysDirectionAsTheCameraSeesItFromEverySide) {
  Billboard b;
  // At each camera yaw a unit turned 90 degrees right of the camera faces right on screen, one
  // turned left faces left, one turned the camera's way faces away (VDir true, as the parameter
  // reads), one turned back faces the viewer.
  for (float cameraYaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(cameraYaw);
    b.Look(cameraYaw, cameraYaw + 90.0f);
    EXPECT_EQ(b.sprite.flipX, !b.direction.isFlipped) << "facing right";
    b.Look(cameraYaw, cameraYaw - 90.0f);
    EXPECT_EQ(b.sprite.flipX, b.direction.isFlipped) << "facing left";
    b.Look(cameraYaw, cameraYaw + 180.0f);
    EXPECT_FALSE(b.animator.GetBool("VDir"));
    EXPECT_EQ(b.sprite.flipX, b.direction.isFlipped) << "straight on: the mirroring stays";
    b.Look(cameraYaw, cameraYaw);
    EXPECT_TRUE(b.animator.GetBool("VDir"));
  }
  // The world's axes named: a camera looking along +x sees a unit facing +z go left.
  b.Look(90.0f, 0.0f);
  EXPECT_EQ(b.sprite.flipX, b.direction.isFlipped);
  b.direction.isFlipped = false;
  b.Look(90.0f, 0.0f);
  EXPECT_FALSE(b.sprite.flipX);
  b.Look(90.0f, 180.0f);
  EXPECT_TRUE(b.sprite.flipX);
}

TEST(UnitAnimDirection, WithinTheDeadZoneNothingChangesAndInBattleTheSpriteIsNeverMirrored) {
  Billboard b;
  b.Look(0.0f, -90.0f);
  ASSERT_TRUE(b.sprite.flipX);
  b.Look(0.0f, 180.0f);
  ASSERT_FALSE(b.animator.GetBool("VDir"));
  // 10 degrees off the camera's axis, towards the viewer: sideways sin(10) = 0.17, in the band.
  b.Look(0.0f, 170.0f);
  EXPECT_TRUE(b.sprite.flipX) << "the mirroring stays";
  // 10 degrees off the sideways axis: forward cos(80) = 0.17, in the band.
  b.Look(0.0f, 80.0f);
  EXPECT_FALSE(b.sprite.flipX);
  EXPECT_FALSE(b.animator.GetBool("VDir")) << "the front/back decision stays";
  b.Look(0.0f, -90.0f);
  b.state.SetInBattle(true);
  b.Look(0.0f, -90.0f);
  EXPECT_FALSE(b.sprite.flipX);
}

TEST(UnitAnimDirection, ACameraLookingStraightDownChangesNothing) {
  EXPECT_FALSE(UnitAnimDirection::ScreenDirection({0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
  Billboard b;
  b.Look(0.0f, -90.0f);
  b.cameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  b.unit.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Engine::Runner::RunFrames(b.world, 1, kFrame);
  EXPECT_TRUE(b.sprite.flipX);
}

}  // namespace
}  // namespace Orv::Vellora
