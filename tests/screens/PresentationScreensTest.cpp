// The camera flash over a scene and two sprite units facing opposite ways, drawn in the window.
#include <algorithm>

#include "app/presentation/CameraFlash.h"
#include "app/presentation/UnitAnimDirection.h"
#include "content/scenes/Interface.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/screens/SceneScreens.h"

namespace Orv::Vellora {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A camera looking along +x over two wolves a little apart: one faces +z (to the screen's left),
// one -z (to its right), each drawn upright as a sprite and turned by its facing; a full-screen
// white flash on the canvas, idle until enabled.
class PresentationScreens : public Testing::SceneScreens {
 protected:
  void SetUp() override {
    world.RegisterScene("PresentationTest", [](Engine::Scene&) {
      auto& camera = GameObject::Create("Main Camera");
      camera.SetTag("MainCamera");
      camera.transform().SetPosition({-6.0f, 2.0f, 0.0f});
      camera.transform().SetEulerAngles({10.0f, 90.0f, 0.0f});
      camera.AddComponent<Engine::Camera>();
      for (auto [name, side, yaw] : {std::tuple{"Towards left", 1.5f, 0.0f}, std::tuple{"Towards right", -1.5f, 180.0f}}) {
        auto& unit = GameObject::Create(name);
        unit.transform().SetPosition({0.0f, 0.0f, side});
        unit.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto& sprite = GameObject::Create("Sprite", &unit.transform()).AddComponent<Engine::SpriteRenderer>();
        sprite.sprite = "Enemy_Wolf_1";
        sprite.size = {2.0f, 2.0f};
        sprite.pivot = {0.5f, 0.0f};
        sprite.facing = Engine::SpriteRenderer::Facing::CameraUpright;
        unit.AddComponent<UnitAnimDirection>().unitSpriteRenderer = &sprite;
      }
      Content::CreateEventSystem();
      auto& canvas = Content::CreateCanvas();
      auto& flash = GameObject::Create("Flash", &canvas.transform());
      flash.SetActive(false);
      auto& rect = flash.AddComponent<Engine::RectTransform>();
      rect.anchorMin = {0.0f, 0.0f};
      rect.anchorMax = {1.0f, 1.0f};
      rect.sizeDelta = {0.0f, 0.0f};
      flash.AddComponent<Engine::Image>().raycastTarget = false;
      flash.AddComponent<CameraFlash>();
    });
    Open("PresentationTest");
  }

  // A drawn frame's pixels, kept nowhere.
  Engine::Desktop::Pixels Shot() {
    EXPECT_TRUE(app->Frame(kFrame));
    return app->ReadPixels();
  }
  // The mean screen x of the bright pixels in the sprite's picture, from its left edge (0) to its
  // right (1): the wolf's tail pulls it to its side.
  double Weight(const Engine::Desktop::Pixels& p, const GameObject& unit) const {
    const Engine::Camera& camera = *Engine::Camera::main();
    const Vector3 at = unit.transform().position();
    const Vector3 a = camera.WorldToScreenPoint(at + Vector3{0.0f, 0.1f, 1.0f});
    const Vector3 b = camera.WorldToScreenPoint(at + Vector3{0.0f, 1.9f, -1.0f});
    const int x0 = static_cast<int>(std::min(a.x, b.x)), x1 = static_cast<int>(std::max(a.x, b.x));
    const int y0 = static_cast<int>(std::min(a.y, b.y)), y1 = static_cast<int>(std::max(a.y, b.y));
    double sum = 0.0, n = 0.0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto c = p.At(x, y);
        if (c[0] + c[1] + c[2] < 250) continue;  // the background and the outline
        sum += x - x0;
        n += 1.0;
      }
    return n > 0.0 ? sum / n / (x1 - x0) : -1.0;
  }
};

TEST_F(PresentationScreens, TwoUnitsFacingOppositeWaysAreDrawnAsMirrorImages) {
  Run(2);
  auto* left = GameObject::Find("Towards left");
  auto* right = GameObject::Find("Towards right");
  ASSERT_TRUE(left && right);
  EXPECT_TRUE(left->GetComponentInChildren<Engine::SpriteRenderer>()->flipX) << "facing left: isFlipped";
  EXPECT_FALSE(right->GetComponentInChildren<Engine::SpriteRenderer>()->flipX);
  const auto shot = Picture("ui-billboards");
  const double l = Weight(shot, *left), r = Weight(shot, *right);
  ASSERT_GT(l, 0.0) << "the wolf facing left is drawn";
  ASSERT_GT(r, 0.0) << "the wolf facing right is drawn";
  EXPECT_NEAR(l + r, 1.0, 0.03) << "mirror images: their weights lie either side of the middle";
  EXPECT_GT(std::abs(l - r), 0.03) << "the picture is not symmetric, so the mirroring shows";
}

TEST_F(PresentationScreens, TheFlashCoversTheSceneAndFadesOut) {
  Run(2);
  auto corner = [](const Engine::Desktop::Pixels& p) { return p.At(4, 4); };
  const auto before = corner(Shot());
  auto* flash = world.FindObjectOfType<CameraFlash>(true);
  ASSERT_NE(flash, nullptr);
  flash->gameObject().SetActive(true);
  // White over the scene at the flash's opacity, frames of 1/64 s after it began.
  auto blended = [&](int frames) { return before[0] + (255.0f - before[0]) * (1.0f - frames / 64.0f / 0.2f); };
  EXPECT_NEAR(corner(Shot())[0], blended(1), 3) << "all but opaque on the first frame";
  Run(5);
  EXPECT_NEAR(corner(Picture("ui-flash"))[0], blended(7), 3);
  Run(12);
  const auto after = corner(Shot());
  EXPECT_NEAR(after[0], before[0], 3) << "clear again";
}

}  // namespace
}  // namespace Orv::Vellora
