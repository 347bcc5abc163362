#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/desktop/CanvasRenderer.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"

namespace Orv::Testing {

// A scene of the game in a 1280 x 720 window, played by the menu actions. The world runs
// headless between pictures; a picture is one drawn frame. With VELLORA_SCREENSHOT_DIR set (as
// `make screenshots` does) each test writes its picture there.
class SceneScreens : public testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr float kFrame = 1.0f / 64.0f;

  Engine::World world;
  Common::RandomGenerator random{7};
  std::unique_ptr<Engine::Desktop::DesktopApp> app;
  Engine::ScriptedInput* input = nullptr;

  // Opens the window and loads `scene`; call from SetUp.
  void Open(const char* scene) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Common::Tools::SetRandomSource(&random);
    world.System<Engine::Display>().SetResolution(kWidth, kHeight, Engine::FullScreenMode::Windowed);
    Content::RegisterContent(world);
    // The shipped data, read once for every test of the run.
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
  void Down() {
    input->SetAxis(Common::OrvInputAction::UIVERTICAL, -1.0f);
    Run();
    input->SetAxis(Common::OrvInputAction::UIVERTICAL, 0.0f);
    Run();
  }
  template <class T>
  T* Screen() const {
    T* screen = world.FindObjectOfType<T>(true);
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  template <class T>
  bool RunUntilShown(int cap = 64 * 60) {
    for (int i = 0; i < cap && !Screen<T>(); ++i) Run();
    return Screen<T>() != nullptr;
  }
  // Draws a frame and keeps its picture (written out when asked for).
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
  // Pixels in the element's rectangle much brighter than its panel: text drawn on it.
  static int Lit(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y)[0] > 170 && p.At(x, y)[1] > 170) ++n;
    return n;
  }
  static std::array<uint8_t, 3> Middle(const Engine::Desktop::Pixels& p, const Engine::Rect& r, float across = 0.5f) {
    return p.At(static_cast<int>(r.x + r.width * across), static_cast<int>(r.y + r.height * 0.5f));
  }
};

}  // namespace Orv::Testing
