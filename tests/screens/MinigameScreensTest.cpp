#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/desktop/CanvasRenderer.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "minigames/basketball/BasketballController.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/fishing/FishUI.h"

using namespace Orv;
using A = Common::OrvInputAction;

namespace {

// The minigames' developer scenes in a 1280 x 720 window, played by the player's actions; with
// VELLORA_SCREENSHOT_DIR set (as `make screenshots` does) each picture is written there.
class MinigameScreens : public testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr float kFrame = 1.0f / 64.0f;

  Engine::World world;
  Common::RandomGenerator random{5};
  std::unique_ptr<Engine::Desktop::DesktopApp> app;
  Engine::ScriptedInput* input = nullptr;

  void Load(const char* scene) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Common::Tools::SetRandomSource(&random);
    world.System<Engine::Display>().SetResolution(kWidth, kHeight, Engine::FullScreenMode::Windowed);
    Content::RegisterContent(world);
    if (Engine::AssetDatabase::Main().Count() == 0)
      Engine::AssetDatabase::Main().LoadFolder(Engine::Application::ContentPath() / "data");
    ASSERT_TRUE(Content::ConfigureInput(world));
    app = std::make_unique<Engine::Desktop::DesktopApp>(world);
    std::string error;
    ASSERT_TRUE(app->Open(&error)) << "the screen tests need a display (tools/with-display.sh): " << error;
    auto& system = world.System<Engine::InputSystem>();
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    ASSERT_NE(world.LoadSceneNow(scene, Engine::LoadSceneMode::Single), nullptr);
    input->UseDevice(Engine::ControllerType::Keyboard);
    Run(2);
  }
  void TearDown() override {
    app.reset();
    Common::Tools::SetRandomSource(nullptr);
  }
  void Run(int frames = 1) { Engine::Runner::RunFrames(world, frames, kFrame); }
  void Press(int action) {
    input->Press(action);
    Run(2);
  }
  Engine::Desktop::Pixels Picture(const std::string& name) {
    EXPECT_TRUE(app->Frame(kFrame));
    if (const char* dir = std::getenv("VELLORA_SCREENSHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(dir) / (name + ".png"), &error)) << error;
    }
    return app->ReadPixels();
  }
  Engine::Rect OnScreen(const Engine::GameObject& element) const {
    const auto* canvas = element.GetComponentInParent<Engine::Canvas>();
    return Engine::Desktop::CanvasSpace::For(*canvas, kWidth, kHeight).ToScreen(*element.GetComponent<Engine::RectTransform>());
  }
  static std::array<uint8_t, 3> At(const Engine::Desktop::Pixels& p, float x, float y) {
    return p.At(static_cast<int>(x), static_cast<int>(y));
  }
  // Pixels of the rectangle much brighter than a dark panel: text drawn on it.
  static int Lit(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y)[0] > 170 && p.At(x, y)[1] > 170) ++n;
    return n;
  }
};

// Reeling in at the riverbank: the screen's buttons with their names, and the tension gauge
// filled from its left to its middle with the line at rest.
TEST_F(MinigameScreens, TheFishingScreenWithItsGauge) {
  Load("FishingTest");
  auto* game = world.FindObjectOfType<Fishing::FishMinigame>(true);
  auto* ui = world.FindObjectOfType<Fishing::FishUI>(true);
  ASSERT_TRUE(game && ui);
  Press(A::INTERACT);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return game->bitePressNow; }, 64 * 14));
  Press(A::UISUBMIT);
  ASSERT_EQ(game->stateMachine.GetKey(), Fishing::FishMinigame::STATE_REEL);
  Run(8);  // before the first pull: the line rests at one half
  const Engine::Desktop::Pixels p = Picture("fishing-reel");
  const Engine::Rect bar = OnScreen(ui->fishBar->gameObject());
  const auto filled = At(p, bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f);
  const auto empty = At(p, bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f);
  EXPECT_GT(filled[0], 200) << "the gauge's colour left of the middle";
  EXPECT_GT(filled[1], 150);
  EXPECT_LT(empty[0], 60) << "its dark back right of the middle";
  for (auto* button : {ui->reelButton.Get(), ui->helpButton.Get(), ui->quitButton.Get()})
    EXPECT_GT(Lit(p, OnScreen(button->gameObject())), 40) << button->name();
}

// A ball in flight towards the hoop, lit orange against the wall, and the score after it went in.
TEST_F(MinigameScreens, TheArcadeThrow) {
  Load("BasketballTest");
  auto* unit = world.FindObjectOfType<Basketball::UnitBasketballHandler>();
  auto* keeper = world.FindObjectOfType<Basketball::ArcadeBasketballHandler>();
  ASSERT_TRUE(unit && keeper);
  Press(A::UISUBMIT);
  Run(51);
  Press(A::UISUBMIT);
  Basketball::BasketballController& ball = *unit->basketballs[0];
  ASSERT_FALSE(ball.isPrimed);
  Run(20);
  const Engine::Desktop::Pixels p = Picture("basketball-throw");
  const Engine::Camera* camera = Engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const Engine::Vector3 at = camera->WorldToScreenPoint(ball.transform().position());
  const auto colour = At(p, at.x, at.y);
  EXPECT_GT(colour[0], 150) << "the ball's orange where it flies";
  EXPECT_GT(colour[0], colour[1] + 40);
  EXPECT_GT(colour[1], colour[2]);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return keeper->score == 1; }, 64 * 2));
  Run();
  const Engine::Desktop::Pixels scored = Picture("basketball-score");
  EXPECT_GT(Lit(scored, OnScreen(keeper->textUI->gameObject())), 40) << "the score's 1";
}

}  // namespace
