#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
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
#include "tests/support/engine/desktop/Screenshots.h"

namespace Orv::Testing {

// The game's content in a window (1280 x 720 unless asked otherwise), its world run headless
// between pictures; a picture is one drawn frame. With VELLORA_SCREENSHOT_DIR set (as
// `make screenshots` does) each picture is written there.
class GameWindow : public testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr float kFrame = 1.0f / 64.0f;

  struct WindowOptions {
    int width = kWidth;
    int height = kHeight;
    int quality = -1;    // the display's quality level; -1 keeps its own
    bool input = true;   // the game's bindings, played by `input`
  };

  Engine::World world;
  Common::RandomGenerator random{7};
  std::unique_ptr<Engine::Desktop::DesktopApp> app;
  Engine::ScriptedInput* input = nullptr;

  // The scripted random source with this seed, for the whole test; call before OpenWindow.
  void UseRandom(uint64_t seed) {
    random.Seed(seed);
    Common::Tools::SetRandomSource(&random);
  }
  // Registers the content, reads the shipped data and opens the window.
  void OpenWindow(const WindowOptions& options) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& display = world.System<Engine::Display>();
    display.SetResolution(options.width, options.height, Engine::FullScreenMode::Windowed);
    if (options.quality >= 0) display.SetQualityLevel(options.quality);
    Content::RegisterContent(world);
    // The shipped data, read once for every test of the run.
    if (Engine::AssetDatabase::Main().Count() == 0)
      Engine::AssetDatabase::Main().LoadFolder(Engine::Application::ContentPath() / "data");
    if (options.input) {
      ASSERT_TRUE(Content::ConfigureInput(world));
    }
    app = std::make_unique<Engine::Desktop::DesktopApp>(world);
    std::string error;
    ASSERT_TRUE(app->Open(&error)) << "the screen tests need a display (tools/with-display.sh): " << error;
    if (options.input) {
      auto& system = world.System<Engine::InputSystem>();
      input = &system.AddBackend<Engine::ScriptedInput>(system);
    }
  }
  void OpenWindow() { OpenWindow(WindowOptions{}); }
  void TearDown() override {
    app.reset();
    Common::Tools::SetRandomSource(nullptr);
  }

  void Run(int frames = 1) { Engine::Runner::RunFrames(world, frames, kFrame); }
  bool RunUntil(const std::function<bool()>& done, int cap = 64 * 30) {
    for (int i = 0; i < cap && !done(); ++i) Run();
    return done();
  }
  // Frames drawn in the window, not only run.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Frame(kFrame));
  }
  void Press(int action) {
    input->Press(action);
    Run(2);
  }
  void Press(const char* action) {
    input->Press(action);
    Run(2);
  }
  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) {
      input->SetAxis(Common::OrvInputAction::UIVERTICAL, -1.0f);
      Run();
      input->SetAxis(Common::OrvInputAction::UIVERTICAL, 0.0f);
      Run();
    }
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
    KeepScreenshot(*app, name);
    return app->ReadPixels();
  }
  Engine::Rect OnScreen(const Engine::GameObject& element) const {
    const auto* canvas = element.GetComponentInParent<Engine::Canvas>();
    return Engine::Desktop::CanvasSpace::For(*canvas, app->Width(), app->Height())
        .ToScreen(*element.GetComponent<Engine::RectTransform>());
  }
  // Pixels in the element's rectangle much brighter than its panel: text drawn on it.
  static int Lit(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y)[0] > 170 && p.At(x, y)[1] > 170) ++n;
    return n;
  }
  // The pixel at (x, y), in window pixels from the bottom left.
  static std::array<uint8_t, 3> At(const Engine::Desktop::Pixels& p, float x, float y) {
    return p.At(static_cast<int>(x), static_cast<int>(y));
  }
  // The pixel at a fraction `across` of the rectangle's width, half way up.
  static std::array<uint8_t, 3> Middle(const Engine::Desktop::Pixels& p, const Engine::Rect& r, float across = 0.5f) {
    return At(p, r.x + r.width * across, r.y + r.height * 0.5f);
  }
  static int Brightness(std::array<uint8_t, 3> c) { return c[0] + c[1] + c[2]; }
};

// A scene of the game in the window, played by the menu actions on the keyboard.
class SceneScreens : public GameWindow {
 protected:
  // Opens the window and loads `scene`; call from SetUp.
  void Open(const char* scene, uint64_t seed = 7) {
    UseRandom(seed);
    OpenWindow();
    if (HasFatalFailure()) return;
    ASSERT_NE(world.LoadSceneNow(scene, Engine::LoadSceneMode::Single), nullptr);
    input->UseDevice(Engine::ControllerType::Keyboard);
  }
};

}  // namespace Orv::Testing
