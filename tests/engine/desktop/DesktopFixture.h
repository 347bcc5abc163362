/*
 * Gives the desktop tests a running app and short helpers to build a scene, advance it and look at
 * the result. SetUp configures the display and lighting, opens the app and then creates the
 * objects the helpers rely on. A test adds boxes or interface elements, calls Frame so they are
 * drawn, and reads pixels with Shot. ScreenRect turns an element's layout into window coordinates,
 * which tell a test where to sample or click, and ColorNear compares a sampled pixel with the
 * colour wanted.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/desktop/CanvasRenderer.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/display/Display.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/desktop/Screenshots.h"

namespace Orv::Testing {

// A world in a 640 x 360 window (under Xvfb in CI, sound on SDL's silent driver) with a camera
// at (0, 0, -5) looking along +Z, a light shining the same way, an event system and a canvas of
// the reference size 1920 x 1080 (so one canvas unit is a third of a pixel).
class DesktopWorld : public testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  // A power of two, so the step is exact in binary and adds up without rounding over short runs.
  static constexpr float kFrame = 1.0f / 64.0f;

  Engine::World world;
  Engine::GameObject* cameraObject = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::GameObject* canvasObject = nullptr;
  Engine::EventSystem* events = nullptr;
  // Declared after the world it is built on, so it is destroyed first.
  std::unique_ptr<Engine::Desktop::DesktopApp> app;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    using namespace Engine;
    Display& display = world.System<Display>();
    // The size is set before Open, and the checks after Open confirm that the window really has
    // it, since tests compute pixel positions from it.
    display.SetResolution(kWidth, kHeight, FullScreenMode::Windowed);
    display.SetQualityLevel(0);
    RenderSettings& settings = world.System<RenderSettings>();
    // Together with the light's 0.6 this gives 0.8 on a face lit head-on, so a colour channel of
    // 0.25 is expected to read 0.2.
    settings.ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    settings.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    app = std::make_unique<Desktop::DesktopApp>(world);
    std::string error;
    // A failed assertion leaves only this function, with the scene pointers still null. A derived
    // SetUp has to check HasFatalFailure before it goes on.
    ASSERT_TRUE(app->Open(&error)) << "the desktop tests need a display (tools/with-display.sh): " << error;
    ASSERT_EQ(app->Width(), kWidth);
    ASSERT_EQ(app->Height(), kHeight);

    cameraObject = &GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -5.0f});
    camera = &cameraObject->AddComponent<Camera>();
    auto& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<Light>();
    light.color = {0.6f, 0.6f, 0.6f, 1.0f};
    events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    canvasObject = &GameObject::Create("Canvas");
    auto& rt = canvasObject->AddComponent<RectTransform>();
    auto& canvas = canvasObject->AddComponent<Canvas>();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.sizeDelta = canvas.referenceSize;
  }

  Engine::GameObject& Box(const char* name, Engine::Vector3 at, Engine::Vector4 color,
                          Engine::PrimitiveType shape = Engine::PrimitiveType::Box) {
    auto& go = Engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<Engine::ShapeRenderer>();
    r.shape = shape;
    r.color = color;
    return go;
  }

  // An element whose bottom left corner sits at `corner` (canvas units from the canvas's bottom left).
  Engine::GameObject& Element(const char* name, Engine::Vector2 corner, Engine::Vector2 size,
                              Engine::GameObject* parent = nullptr) {
    auto& go = Engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    // With anchors and pivot all at the bottom left, the anchored position is the corner itself. A
    // corner of (600, 400) and a size of (400, 150) cover 600 to 1000 across and 400 to 550 up.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(corner);
    return go;
  }
  Engine::Image& AddImage(Engine::GameObject& go, Engine::Vector4 color) {
    auto& image = go.AddComponent<Engine::Image>();
    image.color = color;
    return image;
  }

  void Frame(int frames = 1) {
    // A frame that reports false ends this loop, but the calling test carries on after the
    // recorded failure.
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(app->Frame(kFrame));
  }
  Engine::Desktop::Pixels Shot() { return app->ReadPixels(); }
  void SaveShot(const std::string& name) { KeepScreenshot(*app, name); }
  // The object must have a RectTransform, as the pointer is used unchecked. An element at canvas x
  // 600 starts at pixel 200 in the 640 wide window.
  Engine::Rect ScreenRect(Engine::GameObject& go) {
    auto& canvas = *canvasObject->GetComponent<Engine::Canvas>();
    auto space = Engine::Desktop::CanvasSpace::For(canvas, app->Width(), app->Height());
    return space.ToScreen(*go.GetComponent<Engine::RectTransform>());
  }
};

// Colour channels within `tolerance` of the expected 0..1 values.
inline testing::AssertionResult ColorNear(std::array<uint8_t, 3> got, Engine::Vector3 want, int tolerance = 3) {
  for (int c = 0; c < 3; ++c) {
    // 0.2 becomes 51, so the default tolerance accepts 48 to 54.
    int expect = static_cast<int>(std::lround(want[c] * 255.0f));
    if (std::abs(static_cast<int>(got[static_cast<std::size_t>(c)]) - expect) > tolerance)
      return testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
                                         << "), want about (" << want.x * 255 << ", " << want.y * 255 << ", "
                                         << want.z * 255 << ")";
  }
  return testing::AssertionSuccess();
}

}  // namespace Orv::Testing
