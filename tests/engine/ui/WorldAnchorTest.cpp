#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/display/Display.h"
#include "engine/ui/WorldAnchor.h"
#include "tests/support/engine/ui/UIFixture.h"

using namespace Orv::Engine;
using Orv::Testing::UIWorld;

namespace {
// A 1920 x 1080 screen, the canvas at its reference size with its pivot in the middle, and a
// main camera at (0, 0, -10) looking along +Z.
struct AnchorWorld : UIWorld {
  GameObject& eye = GameObject::Create("Main Camera");
  Camera& camera = eye.AddComponent<Camera>();
  GameObject& enemy = GameObject::Create("Enemy");
  GameObject& bar = Element("HP Bar");
  WorldAnchor& anchor = bar.AddComponent<WorldAnchor>();
  AnchorWorld() {
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    anchor.target = &enemy.transform();
  }
  Vector2 At() const {
    Vector3 p = bar.transform().localPosition();
    return {p.x, p.y};
  }
};

void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 0.05f);
  EXPECT_NEAR(got.y, want.y, 0.05f);
}
}  // namespace

// The element stands where the camera sees its target, in perspective and orthographic views,
// with both offsets, and follows it from frame to frame.
TEST(WorldAnchor, PutsTheElementWhereTheCameraSeesTheTarget) {
  AnchorWorld w;
  const float halfHeight = 10.0f * std::tan(30.0f * Math::Deg2Rad), halfWidth = halfHeight * 16.0f / 9.0f;
  struct Case {
    Vector3 target;
    Vector2 want;  // canvas units from its middle
  };
  for (Case c : {Case{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}}, Case{{halfWidth * 0.5f, 0.0f, 0.0f}, {480.0f, 0.0f}},
                 Case{{0.0f, -halfHeight, 0.0f}, {0.0f, -540.0f}},
                 Case{{halfWidth, halfHeight * 3.0f, 20.0f}, {320.0f, 540.0f}}}) {
    w.enemy.transform().SetPosition(c.target);
    w.Frame();
    ASSERT_TRUE(w.anchor.visible());
    ExpectNear(w.At(), c.want);
  }

  w.enemy.transform().SetPosition({0.0f, 0.0f, 0.0f});
  w.anchor.worldOffset = {0.0f, halfHeight * 0.5f, 0.0f};  // over its head
  w.anchor.screenOffset = {10.0f, 20.0f};
  w.Frame();
  ExpectNear(w.At(), {10.0f, 270.0f + 20.0f});

  w.camera.orthographic = true;
  w.camera.orthographicSize = 5.0f;
  w.anchor.worldOffset = {0.0f, 0.0f, 0.0f};
  w.anchor.screenOffset = {0.0f, 0.0f};
  w.enemy.transform().SetPosition({5.0f * 16.0f / 9.0f * 0.25f, 2.5f, 30.0f});
  w.Frame();
  ExpectNear(w.At(), {240.0f, 270.0f});
}

// In a panel of its own, the element is placed in the panel's space; on a smaller screen the
// canvas is still covered whole.
TEST(WorldAnchor, PlacesTheElementInItsParentsSpace) {
  AnchorWorld w;
  auto& panel = w.Element("Panel");
  panel.transform().SetLocalPosition({100.0f, -50.0f, 0.0f});
  w.bar.transform().SetParent(&panel.transform(), false);
  w.world.System<Display>().SetResolution(640, 360, FullScreenMode::Windowed);
  const float halfWidth = 10.0f * std::tan(30.0f * Math::Deg2Rad) * 16.0f / 9.0f;
  w.enemy.transform().SetPosition({halfWidth * 0.5f, 0.0f, 0.0f});
  w.Frame();
  ExpectNear(w.At(), {480.0f - 100.0f, 50.0f});
}

// Behind the camera, without a target or without a camera the element is hidden, and shown again
// once the target is in view.
TEST(WorldAnchor, HidesTheElementWhenThereIsNothingToFollow) {
  AnchorWorld w;
  w.Frame();
  ASSERT_TRUE(w.anchor.visible());
  const Vector2 seen = w.At();

  w.enemy.transform().SetPosition({0.0f, 0.0f, -20.0f});
  w.Frame();
  EXPECT_FALSE(w.anchor.visible()) << "behind the camera";
  ExpectNear(w.At(), seen);

  w.enemy.transform().SetPosition({0.0f, 0.0f, 5.0f});
  w.eye.SetActive(false);
  w.Frame();
  EXPECT_FALSE(w.anchor.visible()) << "no camera";
  w.eye.SetActive(true);
  w.Frame();
  EXPECT_TRUE(w.anchor.visible());

  Destroy(&w.enemy);
  w.Frame(2);
  EXPECT_FALSE(w.anchor.visible()) << "the target is gone";

  auto& other = GameObject::Create("Other");
  auto& otherCamera = other.AddComponent<Camera>();
  other.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& hero = GameObject::Create("Hero");
  w.anchor.target = &hero.transform();
  w.anchor.camera = &otherCamera;
  w.eye.SetActive(false);
  w.Frame();
  EXPECT_TRUE(w.anchor.visible()) << "its own camera, not the main one";
  w.anchor.SetEnabled(false);
  EXPECT_FALSE(w.anchor.visible());
}
