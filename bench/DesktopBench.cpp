// The desktop renderer: 1,000 boxes in five colours under a canvas of 200 labels, drawn in a
// 1280 x 720 window (Mesa's software renderer under Xvfb in `make bench`); and, in the same window,
// 2,000 tinted sprites at mixed depths and orders before an orthographic camera, as a busy shooter
// screen. Reports the frame time and, per frame, the draw calls, the label layouts rebuilt and the
// glyphs rasterised.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/display/Display.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace Orv::Engine;

namespace {
// Members are destroyed in reverse order, so app goes before the world it was built on. The raw
// pointers lead to objects made in the constructor and hold nothing alive themselves. When the
// window can't be opened, app and camera stay null and labels stays empty.
struct Scene {
  World world;
  std::unique_ptr<Desktop::DesktopApp> app;
  std::vector<Label*> labels;
  GameObject* sprites = nullptr;  // shown by the sprite case only
  Camera* camera = nullptr;
  std::string error;

  Scene() {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    world.System<Display>().SetResolution(1280, 720, FullScreenMode::Windowed);
    world.System<Display>().SetVSyncCount(0);
    app = std::make_unique<Desktop::DesktopApp>(world);
    // On failure the reason stays in error and the null app tells Run to skip; no scene object is
    // made.
    if (!app->Open(&error)) {
      app.reset();
      return;
    }
    auto& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 30.0f, -45.0f});
    cam.transform().LookAt({0.0f, 0.0f, 0.0f});
    camera = &cam.AddComponent<Camera>();
    GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    const Vector4 colours[5] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.2f, 0.2f, 1, 1}, {1, 1, 0.2f, 1}, {1, 0.2f, 1, 1}};
    for (int i = 0; i < 1000; ++i) {
      auto& box = GameObject::Create("Box");
      // The grid has 40 columns and 25 rows, 1.5 apart: box 0 stands at x -30, z -18 and box 999
      // (column 39, row 24) at x 28.5, z 18.
      box.transform().SetPosition({float(i % 40) * 1.5f - 30.0f, 0.5f, float(i / 40) * 1.5f - 18.0f});
      auto& r = box.AddComponent<ShapeRenderer>();
      // 40 columns divide evenly by five colours, so each column has one colour and neighbours in
      // a row differ.
      r.color = colours[i % 5];
    }
    auto& canvasObject = GameObject::Create("Canvas");
    auto& rt = canvasObject.AddComponent<RectTransform>();
    auto& canvas = canvasObject.AddComponent<Canvas>();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.sizeDelta = canvas.referenceSize;
    for (int i = 0; i < 200; ++i) {
      auto& go = GameObject::Create("Label", &canvasObject.transform());
      auto& lrt = go.AddComponent<RectTransform>();
      lrt.anchorMin = lrt.anchorMax = lrt.pivot = {0.0f, 0.0f};
      lrt.sizeDelta = {180.0f, 40.0f};
      // Ten labels to a row, 20 rows: label 199 starts at (1720, 1008) and, with its pivot at the
      // corner and its size of 180 x 40, ends at (1900, 1048). Steps of 190 and 52 leave gaps of
      // 10 and 12, so labels don't overlap.
      lrt.SetAnchoredPosition({float(i % 10) * 190.0f + 10.0f, float(i / 10) * 52.0f + 20.0f});
      auto& label = go.AddComponent<Label>();
      label.text = "Label <b>" + std::to_string(i) + "</b>";
      label.fontSize = 28.0f;
      labels.push_back(&label);
    }
    sprites = &GameObject::Create("Sprites");
    for (int i = 0; i < 2000; ++i) {
      auto& go = GameObject::Create("Sprite", &sprites->transform());
      // 7 and 13 share no factor, so 13 sprites in a row take every depth from 0 to 12 once: 0, 7,
      // 1, 8 and so on. With the order cycling by three, a pair of depth and order repeats only
      // after 39 sprites, which keeps creation order from matching drawing order.
      go.transform().SetPosition({float(i % 50) * 0.6f - 15.0f, float(i / 50) * 0.4f - 8.0f, float((i * 7) % 13)});
      auto& r = go.AddComponent<SpriteRenderer>();
      r.color = colours[i % 5];
      r.size = {0.5f, 0.3f};
      r.sortingOrder = i % 3;
      r.flipX = i % 2 == 0;
      r.facing = SpriteRenderer::Facing::Camera;
    }
    // Switched off before the first frame, so the box cases don't carry the sprites; Run switches
    // them on when asked.
    sprites->SetActive(false);
    app->Frame(1.0f / 64.0f);  // first layouts and glyphs
  }
};

// One window and one scene for the whole run, built once.
Scene& Shared() {
  // Built on the first call. A failed opening is kept too, so later cases skip without trying
  // again.
  static Scene scene;
  return scene;
}

// Puts the shared scene into the wanted state, draws one untimed frame, then times frames while
// adding up their statistics. With changedLabels at 0 no text is touched.
void Run(benchmark::State& state, int quality, int changedLabels, bool shooter = false) {
  Scene& scene = Shared();
  // Has to come first: without a window, sprites and camera are null.
  if (!scene.app) {
    state.SkipWithError(("no display: " + scene.error).c_str());
    return;
  }
  // Only the sprites are toggled. The boxes and labels stay active in the sprite case and are part
  // of its load.
  scene.sprites->SetActive(shooter);
  scene.camera->orthographic = shooter;
  scene.camera->orthographicSize = 9.0f;
  scene.world.System<Display>().SetQualityLevel(quality);
  // Takes the cost of the switch in quality, camera and sprites out of the timed loop.
  scene.app->Frame(1.0f / 64.0f);
  double draws = 0, layouts = 0, glyphs = 0;
  int frame = 0;
  for (auto _ : state) {
    // The changed labels move on as a block: with 10 per frame, frame 0 writes labels 0 to 9,
    // frame 1 writes 10 to 19, and frame 20 wraps round to 0 to 9. The frame number makes each new
    // text differ from the one written 20 frames before.
    for (int i = 0; i < changedLabels; ++i)
      scene.labels[static_cast<std::size_t>((frame * changedLabels + i) % 200)]->text = "Changed " + std::to_string(frame);
    scene.app->Frame(1.0f / 64.0f);
    scene.app->Present();
    draws += scene.app->Stats().drawCalls;
    layouts += scene.app->Stats().labelLayouts;
    glyphs += scene.app->Stats().glyphsRasterized;
    ++frame;
  }
  // kAvgIterations divides the sum by the iterations: 300 draw calls over 100 frames report as 3.
  state.counters["drawCalls"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
  state.counters["labelLayouts"] = benchmark::Counter(layouts, benchmark::Counter::kAvgIterations);
  state.counters["glyphsRasterized"] = benchmark::Counter(glyphs, benchmark::Counter::kAvgIterations);
  // The next case gets the same scene, so the sprite setup is undone. Quality and orthographic
  // size can stay, since each Run sets them again.
  scene.sprites->SetActive(false);
  scene.camera->orthographic = false;
}
}  // namespace

static void BM_Desktop_1000Boxes200Labels_Low(benchmark::State& s) { Run(s, 0, 0); }
static void BM_Desktop_1000Boxes200Labels_High(benchmark::State& s) { Run(s, 2, 0); }
static void BM_Desktop_1000Boxes200Labels_TenLabelsChangeEachFrame(benchmark::State& s) { Run(s, 0, 10); }
// Real time also counts waiting and work on other threads, which the main thread's CPU time would
// miss.
BENCHMARK(BM_Desktop_1000Boxes200Labels_Low)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Desktop_1000Boxes200Labels_High)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Desktop_1000Boxes200Labels_TenLabelsChangeEachFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
static void BM_Desktop_2000SpritesOrthographic(benchmark::State& s) { Run(s, 0, 0, true); }
BENCHMARK(BM_Desktop_2000SpritesOrthographic)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
