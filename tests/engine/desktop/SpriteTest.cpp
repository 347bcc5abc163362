#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Application.h"
#include "engine/display/SpriteRenderer.h"
#include "tests/engine/desktop/DesktopFixture.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;
using Orv::Testing::ColorNear;
using Orv::Testing::DesktopWorld;

namespace {
constexpr Vector3 kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

// A content folder holding "quarters.png": 40 x 40 pixels, red at the top left, blue at the top
// right, green at the bottom left and white at the bottom right.
class SpriteWorld : public DesktopWorld {
 protected:
  Orv::Testing::TempFolder content;
  std::filesystem::path oldContent = Application::ContentPath();

  void SetUp() override {
    DesktopWorld::SetUp();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        Vector3 c = y < 20 ? (x < 20 ? kRed : kBlue) : (x < 20 ? kGreen : kWhite);
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = uint8_t(c.x * 255), p[1] = uint8_t(c.y * 255), p[2] = uint8_t(c.z * 255), p[3] = 255;
      }
    ASSERT_EQ(IMG_SavePNG(s, (content.path() / "quarters.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    Application::SetContentPath(content.path());
  }
  void TearDown() override { Application::SetContentPath(oldContent); }

  SpriteRenderer& Sprite(const char* name, Vector3 at, std::string image = "", Vector4 color = Vector4(1.0f)) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& s = go.AddComponent<SpriteRenderer>();
    s.sprite = std::move(image);
    s.color = color;
    return s;
  }
  std::array<uint8_t, 3> Seen(const Desktop::Pixels& shot, Vector3 world) {
    Vector3 p = camera->WorldToScreenPoint(world);
    return shot.At(int(p.x), int(p.y));
  }
};
}  // namespace

TEST(SpriteRenderer, SizesAndDrawOrder) {
  SpriteRenderer s;
  EXPECT_EQ(s.WorldSize({40.0f, 20.0f}), Vector2(0.4f, 0.2f)) << "100 pixels a unit";
  s.pixelsPerUnit = 20.0f;
  EXPECT_EQ(s.WorldSize({40.0f, 20.0f}), Vector2(2.0f, 1.0f));
  EXPECT_EQ(s.WorldSize({0.0f, 0.0f}), Vector2(1.0f)) << "no image: a unit square";
  s.pixelsPerUnit = 0.0f;
  EXPECT_EQ(s.WorldSize({40.0f, 20.0f}), Vector2(0.4f, 0.2f)) << "no pixels per unit: the default";
  s.size = {3.0f, 0.5f};
  EXPECT_EQ(s.WorldSize({40.0f, 20.0f}), Vector2(3.0f, 0.5f));

  struct Case {
    SpriteSortKey a, b;
    bool aFirst;
  };
  for (Case c : {Case{{0, 0, 5.0f}, {0, 0, 2.0f}, true}, Case{{0, 0, 2.0f}, {0, 0, 5.0f}, false},
                 Case{{0, 1, 9.0f}, {0, 0, 1.0f}, false}, Case{{0, 0, 1.0f}, {1, -5, 9.0f}, true},
                 Case{{0, 0, 3.0f}, {0, 0, 3.0f}, false}}) {
    EXPECT_EQ(DrawsBefore(c.a, c.b), c.aFirst);
  }
}

// An orthographic view, as the arcade shooter's: sprites where the camera projects them, by
// image size or set size, mirrored, tinted, ordered by sorting order and then depth, blended,
// and hidden behind shapes in front of them.
TEST_F(SpriteWorld, AnOrthographicCameraDrawsSortedMirroredTintedSprites) {
  camera->orthographic = true;
  camera->orthographicSize = 3.0f;  // 60 pixels a unit
  auto& plain = Sprite("Plain", {-4.0f, 1.5f, 0.0f}, "quarters.png");
  plain.pixelsPerUnit = 20.0f;  // two units square
  auto& mirrored = Sprite("Mirrored", {-4.0f, -1.5f, 0.0f}, "quarters.png");
  mirrored.size = {2.0f, 2.0f};
  mirrored.flipX = mirrored.flipY = true;
  auto& tinted = Sprite("Tinted", {-1.5f, 1.5f, 0.0f}, "quarters.png", {1.0f, 0.5f, 0.0f, 1.0f});
  tinted.size = {2.0f, 2.0f};

  // Three plain squares overlapping at x = 1.5: the nearest shows; a higher order wins over depth.
  Sprite("Far", {1.0f, 1.5f, 3.0f}, "", {1, 0, 0, 1});
  Sprite("Near", {1.5f, 1.5f, 1.0f}, "", {0, 1, 0, 1});
  Sprite("Middle", {2.0f, 1.5f, 2.0f}, "", {0, 0, 1, 1});
  Sprite("Ahead", {2.5f, 1.5f, 9.0f}, "", {1, 1, 0, 1}).sortingOrder = 1;
  // Blending: half-transparent white over red; a box in front hides a sprite, one behind does not.
  Sprite("Under", {-1.5f, -1.5f, 2.0f}, "", {1, 0, 0, 1}).size = {2.0f, 0.4f};
  Sprite("Glass", {-1.5f, -1.5f, 1.0f}, "", {1, 1, 1, 0.5f});
  Box("Wall", {2.0f, -1.5f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  Sprite("Hidden", {2.0f, -1.5f, 1.0f}, "", {1, 0, 0, 1}).size = {2.0f, 0.4f};
  Sprite("Shown", {4.0f, -1.5f, -1.0f}, "", {0, 1, 0, 1});
  Box("Behind", {4.0f, -1.5f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  Frame();
  SaveShot("ui-sprites-orthographic");
  auto shot = Shot();

  struct Probe {
    const char* what;
    Vector3 at;
    Vector3 want;
  };
  const float lit = 0.2f + 0.6f;  // a box face towards the camera: ambient and light
  for (Probe p : {Probe{"top left", {-4.5f, 2.0f, 0}, kRed}, Probe{"top right", {-3.5f, 2.0f, 0}, kBlue},
                  Probe{"bottom left", {-4.5f, 1.0f, 0}, kGreen}, Probe{"bottom right", {-3.5f, 1.0f, 0}, kWhite},
                  Probe{"mirrored top left", {-4.5f, -1.0f, 0}, kWhite},
                  Probe{"mirrored bottom right", {-3.5f, -2.0f, 0}, kRed},
                  Probe{"tinted white", {-1.0f, 1.0f, 0}, {1.0f, 0.5f, 0.0f}},
                  Probe{"tinted blue", {-1.0f, 2.0f, 0}, kBlack}, Probe{"outside", {-2.75f, 2.0f, 0}, kBlack},
                  Probe{"far alone", {0.6f, 1.5f, 0}, kRed}, Probe{"near over far", {1.2f, 1.5f, 0}, kGreen},
                  Probe{"near over middle", {1.8f, 1.5f, 0}, kGreen},
                  Probe{"order over depth", {2.2f, 1.5f, 0}, {1, 1, 0}},
                  Probe{"blended", {-1.5f, -1.5f, 0}, {1.0f, 0.5f, 0.5f}},
                  Probe{"glass alone", {-1.5f, -1.85f, 0}, Vector3(0.5f)},
                  Probe{"behind a box", {2.0f, -1.5f, 0}, {0.0f, 0.0f, lit}},
                  Probe{"before a box", {4.0f, -1.5f, 0}, kGreen}}) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(ColorNear(Seen(shot, p.at), p.want, 4));
  }
}

// A perspective view, as the field's: a unit standing up to face a tilted camera, mirrored by its
// facing, the nearer of two sprites drawn over the farther, and sprites that share an image drawn
// together.
TEST_F(SpriteWorld, APerspectiveCameraDrawsBillboardsNearestLast) {
  cameraObject->transform().SetPosition({0.0f, 4.0f, -8.0f});
  cameraObject->transform().SetForward(glm::normalize(Vector3(0.0f, -4.0f, 8.0f)));
  Box("Ground", {0.0f, -0.05f, 0.0f}, {0.3f, 0.3f, 0.3f, 1.0f}).transform().SetLocalScale({12.0f, 0.1f, 12.0f});
  auto& hero = Sprite("Hero", {-2.0f, 0.0f, 0.0f}, "quarters.png");
  hero.size = {1.0f, 2.0f};
  hero.pivot = {0.5f, 0.0f};  // standing on its feet
  hero.facing = SpriteRenderer::Facing::CameraUpright;
  auto& turned = Sprite("Edge on", {0.0f, 0.0f, 3.0f}, "quarters.png");
  turned.transform().SetRotation(glm::angleAxis(90.0f * Math::Deg2Rad, Vector3(0, 1, 0)));
  turned.size = {1.0f, 2.0f};
  turned.pivot = {0.5f, 0.0f};
  auto& mirrored = Sprite("Mirrored hero", {2.0f, 0.0f, 0.0f}, "quarters.png");
  mirrored.size = {1.0f, 2.0f};
  mirrored.pivot = {0.5f, 0.0f};
  mirrored.facing = SpriteRenderer::Facing::Camera;
  mirrored.flipX = true;
  // Equal orders: the nearer sprite is drawn last, though it was made first; the farther one
  // stands on the same line of sight.
  const Vector3 eye = cameraObject->transform().position(), nearAt{4.5f, 1.0f, -1.0f};
  Sprite("Near", nearAt, "", {0, 1, 0, 1}).facing = SpriteRenderer::Facing::Camera;
  Sprite("Far", eye + (nearAt - eye) * 1.3f, "", {1, 0, 0, 1}).facing = SpriteRenderer::Facing::Camera;
  Frame();
  SaveShot("ui-sprites-perspective");
  auto shot = Shot();

  EXPECT_TRUE(ColorNear(Seen(shot, {-2.25f, 1.5f, 0.0f}), kRed, 4)) << "upright: its top left at the top left";
  EXPECT_TRUE(ColorNear(Seen(shot, {-1.75f, 0.5f, 0.0f}), kWhite, 4));
  Vector3 feet = camera->WorldToScreenPoint({-2.0f, 0.0f, 0.0f}), head = camera->WorldToScreenPoint({-2.0f, 2.0f, 0.0f});
  EXPECT_GT(head.y - feet.y, 40.0f);
  const Vector3 up = cameraObject->transform().up(), right = cameraObject->transform().right();
  EXPECT_TRUE(ColorNear(Seen(shot, Vector3(2.0f, 0.0f, 0.0f) - right * 0.25f + up * 1.5f), kBlue, 4))
      << "facing the camera, mirrored: blue at the top left";
  EXPECT_TRUE(ColorNear(Seen(shot, Vector3(2.0f, 0.0f, 0.0f) + right * 0.25f + up * 0.5f), kGreen, 4));
  EXPECT_TRUE(ColorNear(Seen(shot, {0.0f, 0.5f, 3.0f}), Vector3(0.3f * 0.2f), 6)) << "edge on: the ground shows";
  EXPECT_TRUE(ColorNear(Seen(shot, nearAt), kGreen, 4)) << "the nearer over the farther";

  // Ten bullets that share an image and an order go out in one more call.
  const int calls = app->Stats().drawCalls;
  for (int i = 0; i < 10; ++i) {
    auto& bullet = Sprite("Bullet", {float(i) * 0.3f - 1.5f, 3.0f, 0.0f}, "quarters.png");
    bullet.size = {0.2f, 0.2f};
    bullet.sortingOrder = 2;
  }
  Frame();
  EXPECT_EQ(app->Stats().instances, 1 + 5 + 10) << "the ground and every sprite";
  EXPECT_EQ(app->Stats().drawCalls, calls + 1);
}
