// The shooter's screens as the desktop front end draws them: the title menu, a level with the
// ship, enemies and shots, and the pause screen, each checked by its pixels and written to docs/
// by `make screenshots`.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/scenes/ShooterScenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/display/SpriteRenderer.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorEnemyAI.h"
#include "minigames/shooter/QorPlayerController.h"
#include "tests/screens/SceneScreens.h"

using namespace Orv;
using namespace Orv::Engine;
using A = Common::OrvInputAction;

namespace {

// The shooter's scene in a 640 x 360 window, on a fixed step and a fixed seed, with the input
// scripted.
class ShooterScreens : public Testing::GameWindow {
 protected:
  Qor::QorController* controller = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    UseRandom(7);
    ASSERT_NO_FATAL_FAILURE(OpenWindow({.width = 640, .height = 360, .quality = 0}));
    ASSERT_NE(world.LoadSceneNow(Content::kShooterScene, LoadSceneMode::Single), nullptr);
    Frames(2);
    controller = Qor::QorController::Instance();
    ASSERT_NE(controller, nullptr);
    camera = Camera::main();
    ASSERT_NE(camera, nullptr);
  }

  std::array<uint8_t, 3> Seen(const Desktop::Pixels& shot, Vector3 at) {
    Vector3 p = camera->WorldToScreenPoint(at);
    return At(shot, p.x, p.y);
  }
  // The enemies within the field seen in their tints.
  int EnemiesSeen(const Desktop::Pixels& shot) {
    int seen = 0;
    for (auto* enemy : world.FindObjectsOfType<Qor::QorEnemyAI>()) {
      Vector3 p = enemy->transform().position();
      if (std::fabs(p.x) > 3.0f || std::fabs(p.y) > 1.6f) continue;
      if (Tinted(Seen(shot, p), enemy->GetComponent<SpriteRenderer>()->color)) ++seen;
    }
    return seen;
  }
  // The pixel at a fraction of the window, from its bottom left.
  static std::array<uint8_t, 3> AtFraction(const Desktop::Pixels& shot, float fx, float fy) {
    return shot.At(static_cast<int>(fx * static_cast<float>(shot.width)), static_cast<int>(fy * static_cast<float>(shot.height)));
  }
  // A sprite's tint over the black of the window: its colour times its alpha.
  static bool Tinted(std::array<uint8_t, 3> got, Vector4 tint, int tolerance = 24) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(got[static_cast<std::size_t>(c)]) - static_cast<int>(std::lround(tint[c] * 255.0f))) > tolerance)
        return false;
    return true;
  }
};

}  // namespace

TEST_F(ShooterScreens, TheTitleMenu) {
  Frames(2);
  Desktop::Pixels shot = app->ReadPixels();
  Testing::KeepScreenshot(*app, "shooter-title");
  // The big yellow name in the middle, over the dimmed field.
  bool yellow = false;
  for (float fx = 0.38f; fx < 0.62f && !yellow; fx += 0.005f) {
    auto c = AtFraction(shot, fx, 0.64f);
    yellow = c[0] > 200 && c[1] > 150 && c[2] < 120;
  }
  EXPECT_TRUE(yellow) << "the title's name";
  EXPECT_LT(Brightness(AtFraction(shot, 0.5f, 0.1f)), 60) << "the dimmed field below the prompts";
  EXPECT_FALSE(controller->player->gameObject().activeSelf());
}

TEST_F(ShooterScreens, ALevelWithTheShipEnemiesAndShots) {
  input->Press(A::UISUBMIT);
  Frames(4);
  ASSERT_EQ(controller->mCurrentSceneName, "QorLevel1");
  input->Hold(A::INTERACT);
  input->SetAxis(A::VERTICAL, 0.5f);
  Frames(64 * 2 + 40);
  input->SetAxis(A::VERTICAL, 0.0f);
  Frames(64 * 3);
  Desktop::Pixels shot = app->ReadPixels();
  Testing::KeepScreenshot(*app, "shooter-level");

  Qor::QorPlayerController& ship = *controller->player;
  auto& shipSprite = *ship.GetComponent<SpriteRenderer>();
  EXPECT_TRUE(Tinted(Seen(shot, ship.transform().position()), shipSprite.color)) << "the ship in its tint";

  EXPECT_GE(EnemiesSeen(shot), 1) << "enemies in their tints";

  int shotsSeen = 0;
  for (auto* bullet : world.FindObjectsOfType<Qor::QorStraightBullet>()) {
    Vector3 p = bullet->transform().position();
    if (bullet->owner.Get() != &ship.gameObject() || std::fabs(p.x) > 3.0f) continue;
    if (Tinted(Seen(shot, p), bullet->GetComponent<SpriteRenderer>()->color)) ++shotsSeen;
  }
  EXPECT_GE(shotsSeen, 2) << "the ship's shots";

  // Sprites of the same order draw farthest first: an enemy shot (5 units nearer the camera) over
  // the enemy it leaves, and the far background layer under the near one.
  auto* enemy = world.FindObjectOfType<Qor::QorEnemyAI>();
  ASSERT_NE(enemy, nullptr);
  auto& target = *enemy->GetComponent<SpriteRenderer>();
  auto& front = GameObject::Create("Front");
  front.transform().SetPosition({-2.5f, 1.3f, -5.0f});
  auto& frontSprite = front.AddComponent<SpriteRenderer>();
  frontSprite.size = {0.3f, 0.3f};
  frontSprite.color = {0.0f, 0.0f, 1.0f, 1.0f};
  auto& back = GameObject::Create("Back");
  back.transform().SetPosition({-2.5f, 1.3f, 0.0f});
  auto& backSprite = back.AddComponent<SpriteRenderer>();
  backSprite.size = {0.6f, 0.6f};
  backSprite.color = target.color;
  Frames(1);
  shot = app->ReadPixels();
  EXPECT_TRUE(Tinted(Seen(shot, {-2.5f, 1.3f, 0.0f}), frontSprite.color)) << "the nearer sprite on top";
  EXPECT_TRUE(Tinted(Seen(shot, {-2.5f + 0.25f, 1.3f, 0.0f}), backSprite.color)) << "the farther one around it";
}

// The later levels, each on its own ground, with the ship and the level's first enemies: the game
// started from its title, then taken on to the level.
TEST_F(ShooterScreens, TheLaterLevels) {
  input->Press(A::UISUBMIT);
  Frames(4);
  ASSERT_EQ(controller->mCurrentSceneName, "QorLevel1");
  for (int level : {2, 3}) {
    const std::string name = "QorLevel" + std::to_string(level);
    SCOPED_TRACE(name);
    controller->ChangeLevel(level);
    Frames(4);
    ASSERT_EQ(controller->mCurrentSceneName, name);
    input->Hold(A::INTERACT);
    Frames(64 * 4);
    Desktop::Pixels shot = app->ReadPixels();
    Testing::KeepScreenshot(*app, "shooter-level" + std::to_string(level));
    Qor::QorPlayerController& ship = *controller->player;
    EXPECT_TRUE(Tinted(Seen(shot, ship.transform().position()), ship.GetComponent<SpriteRenderer>()->color)) << "the ship";
    EXPECT_GE(EnemiesSeen(shot), 1) << "the level's enemies in their tints";
    input->Release(A::INTERACT);
  }
}

TEST_F(ShooterScreens, ThePauseScreen) {
  input->Press(A::UISUBMIT);
  Frames(64 * 3);
  Desktop::Pixels before = app->ReadPixels();
  input->Press(A::MAIN_MENU);
  Frames(2);
  ASSERT_TRUE(controller->isPaused);
  Desktop::Pixels shot = app->ReadPixels();
  Testing::KeepScreenshot(*app, "shooter-pause");
  Vector3 ship = controller->player->transform().position();
  EXPECT_LT(Brightness(Seen(shot, ship)), Brightness(Seen(before, ship))) << "the field is dimmed";
  bool white = false;
  for (float fx = 0.35f; fx < 0.65f && !white; fx += 0.005f) white = Brightness(AtFraction(shot, fx, 0.58f)) > 600;
  EXPECT_TRUE(white) << "PAUSED across the middle";
  Frames(30);
  EXPECT_EQ(controller->player->transform().position(), ship) << "nothing moves while paused";
}
