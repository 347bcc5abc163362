#include <memory>

#include "engine/camera/ImageEffect.h"
#include "engine/core/Assets.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Orv::Engine;
using Orv::Testing::ColorNear;
using Orv::Testing::DesktopWorld;

namespace {
// An image effect with a material set in code.
class TestEffect : public ImageEffect {
 public:
  const ImageEffectMaterial* material = nullptr;
  const ImageEffectMaterial* EffectMaterial() const override { return material; }
};

int Bright(const Desktop::Pixels& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
      if (p.At(x, y)[0] > 128 && p.At(x, y)[1] > 128 && p.At(x, y)[2] > 128) ++n;
  return n;
}
}  // namespace

// The test scene: a lit box, a label, a half-filled gauge and a group faded to nothing.
TEST_F(DesktopWorld, DrawsTheTestSceneWhereTheEngineSaysItIs) {
  auto& box = Box("Box", {-1.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.125f, 1.0f});
  auto& text = Element("Label", {1000.0f, 700.0f}, {600.0f, 200.0f});
  auto& label = text.AddComponent<Label>();
  label.text = "<b>Hello</b> <i>world</i>";
  label.fontSize = 90.0f;
  auto& gauge = Element("Gauge", {100.0f, 100.0f}, {600.0f, 90.0f});
  auto& fill = AddImage(gauge, {0.0f, 1.0f, 0.0f, 1.0f});
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.5f);
  auto& hidden = Element("Hidden", {1500.0f, 100.0f}, {300.0f, 300.0f});
  hidden.AddComponent<CanvasGroup>().alpha = 0.0f;
  AddImage(Element("Magenta", {0.0f, 0.0f}, {300.0f, 300.0f}, &hidden), {1.0f, 0.0f, 1.0f, 1.0f});
  Frame(2);
  auto shot = Shot();

  // The face toward the camera, lit head-on: colour x (ambient 0.2 + light 0.6).
  Vector3 centre = camera->WorldToScreenPoint(box.transform().position());
  EXPECT_TRUE(ColorNear(shot.At(int(centre.x), int(centre.y)), {0.8f, 0.2f, 0.1f}));

  Rect r = ScreenRect(text);
  const int x0 = int(r.x), y0 = int(r.y), x1 = int(r.x + r.width), y1 = int(r.y + r.height);
  EXPECT_GT(Bright(shot, x0, y0, x1, y1), 100) << "the label's text is drawn inside its rect";
  EXPECT_EQ(Bright(shot, x0 - 40, y0 - 40, x1 + 40, y1 + 40), Bright(shot, x0, y0, x1, y1))
      << "and nothing of it outside";

  Rect g = ScreenRect(gauge);
  const int mid = int(g.y + g.height / 2);
  EXPECT_TRUE(ColorNear(shot.At(int(g.x + g.width * 0.25f), mid), {0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(ColorNear(shot.At(int(g.x + g.width * 0.75f), mid), {0.0f, 0.0f, 0.0f})) << "half filled";

  Rect h = ScreenRect(hidden);
  EXPECT_TRUE(ColorNear(shot.At(int(h.x + h.width / 2), int(h.y + h.height / 2)), {0.0f, 0.0f, 0.0f}))
      << "a group at alpha 0 draws nothing";
}

// Equal shapes go out in one instanced call, the labels of a canvas in one more, and a label is
// laid out again only when its text changes.
TEST_F(DesktopWorld, BatchesShapesAndKeepsLabelLayouts) {
  for (int i = 0; i < 20; ++i)
    Box("Box", {float(i % 5) - 2.0f, float(i / 5) - 1.5f, 2.0f}, i % 2 ? Vector4(1, 0, 0, 1) : Vector4(0, 0, 1, 1));
  std::vector<Label*> labels;
  for (int i = 0; i < 10; ++i) {
    auto& l = Element("Row", {50.0f, 50.0f + 90.0f * float(i)}, {800.0f, 80.0f}).AddComponent<Label>();
    l.text = "Row " + std::to_string(i);
    labels.push_back(&l);
  }
  Frame();
  EXPECT_EQ(app->Stats().instances, 20);
  EXPECT_EQ(app->Stats().drawCalls, 2);
  EXPECT_EQ(app->Stats().labelLayouts, 10);
  Frame();
  EXPECT_EQ(app->Stats().labelLayouts, 0);
  EXPECT_EQ(app->Stats().glyphsRasterized, 0);
  labels[3]->text = "Changed";
  Frame();
  EXPECT_EQ(app->Stats().labelLayouts, 1);
  EXPECT_EQ(app->Stats().drawCalls, 2);
}

// Post-processing grades the image only while the camera's switch is on; image effects on the
// camera's object run after it, in order.
TEST_F(DesktopWorld, PostProcessingAndImageEffectsChangeThePicture) {
  auto& box = Box("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.125f, 1.0f});
  box.transform().SetLocalScale(Vector3(3.0f));
  PostProcessProfile grey;
  grey.saturation = 0.0f;
  world.System<PostProcessing>().profile = &grey;
  const int cx = kWidth / 2, cy = kHeight / 2;

  Frame();
  EXPECT_TRUE(ColorNear(Shot().At(cx, cy), {0.8f, 0.2f, 0.1f})) << "the switch is off";

  camera->renderPostProcessing = true;
  Frame();
  const float luma = 0.8f * 0.2126f + 0.2f * 0.7152f + 0.1f * 0.0722f;
  EXPECT_TRUE(ColorNear(Shot().At(cx, cy), Vector3(luma), 4));

  camera->antialiasing = AntialiasingMode::FastApproximate;
  Frame();
  EXPECT_TRUE(ColorNear(Shot().At(cx, cy), Vector3(luma), 4)) << "edges only: a flat face keeps its colour";

  ImageEffectMaterial invert;
  invert.effect = "Invert";
  cameraObject->AddComponent<TestEffect>().material = &invert;
  Frame();
  EXPECT_TRUE(ColorNear(Shot().At(cx, cy), Vector3(1.0f - luma), 4));
  EXPECT_EQ(app->Stats().drawCalls, 4) << "the box, the grade, the edge filter and the effect";
}

// A camera with a render texture draws into it, and an image whose sprite names the texture
// shows what it saw.
TEST_F(DesktopWorld, RenderTexturesAreDrawnAndShown) {
  auto target = std::make_unique<RenderTexture>();
  target->name = "DesktopTestTarget";
  target->width = target->height = 64;
  const RenderTexture* rt = target.get();
  ASSERT_TRUE(AssetDatabase::Main().Add(std::move(target)));
  Box("Far Box", {0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 1.0f, 1.0f}).transform().SetLocalScale(Vector3(10.0f));
  auto& eye = GameObject::Create("Eye");
  eye.transform().SetPosition({0.0f, 0.0f, 40.0f});
  eye.AddComponent<Camera>().targetTexture = rt;
  auto& shown = Element("Shown", {100.0f, 600.0f}, {300.0f, 300.0f});
  AddImage(shown, Vector4(1.0f)).sprite = rt->name;
  Frame();
  Rect s = ScreenRect(shown);
  EXPECT_TRUE(ColorNear(Shot().At(int(s.x + s.width / 2), int(s.y + s.height / 2)), {0.0f, 0.0f, 0.8f}));
}

// Canvas units follow the window: the canvas keeps its reference shape at 16:9 and stretches
// with anchors, so a corner-anchored element stays in its corner.
TEST_F(DesktopWorld, AnInterfaceLaidOutForItsReferenceFitsTheWindow) {
  auto& corner = Element("Corner", {0.0f, 0.0f}, {120.0f, 120.0f});
  auto& crt = *corner.GetComponent<RectTransform>();
  crt.anchorMin = crt.anchorMax = crt.pivot = {1.0f, 1.0f};
  crt.SetAnchoredPosition({0.0f, 0.0f});
  AddImage(corner, {1.0f, 1.0f, 0.0f, 1.0f});
  Frame();
  EXPECT_TRUE(ColorNear(Shot().At(kWidth - 5, kHeight - 5), {1.0f, 1.0f, 0.0f}));
  canvasObject->GetComponent<Canvas>()->Resize({2400.0f, 1080.0f});
  EXPECT_EQ(crt.anchoredPosition(), Vector2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(corner.transform().localPosition().x, 2400.0f * 0.5f);
}

// A scroll view shows its content only inside its viewport.
TEST_F(DesktopWorld, ScrollViewsClipTheirContentToTheViewport) {
  auto& view = Element("View", {300.0f, 300.0f}, {600.0f, 300.0f});
  auto& viewport = Element("Viewport", {0.0f, 0.0f}, {600.0f, 300.0f}, &view);
  auto& content = Element("Content", {0.0f, -300.0f}, {600.0f, 900.0f}, &viewport);
  AddImage(content, {0.0f, 1.0f, 1.0f, 1.0f});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.viewport = viewport.GetComponent<RectTransform>();
  scroll.content = content.GetComponent<RectTransform>();
  Frame();
  auto shot = Shot();
  Rect v = ScreenRect(viewport);
  const int x = int(v.x + v.width / 2);
  EXPECT_TRUE(ColorNear(shot.At(x, int(v.y + v.height / 2)), {0.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(ColorNear(shot.At(x, int(v.y + v.height + 20)), {0.0f, 0.0f, 0.0f})) << "above the viewport";
  EXPECT_TRUE(ColorNear(shot.At(x, int(v.y) - 20), {0.0f, 0.0f, 0.0f})) << "below the viewport";
}

// An orthographic camera draws a box where the engine projects it (and not mirrored).
TEST_F(DesktopWorld, AnOrthographicCameraDrawsWhereTheEngineProjects) {
  camera->orthographic = true;
  camera->orthographicSize = 3.0f;
  auto& box = Box("Box", {2.0f, 1.0f, 0.0f}, {1.0f, 0.25f, 0.125f, 1.0f});
  Frame();
  auto shot = Shot();
  Vector3 centre = camera->WorldToScreenPoint(box.transform().position());
  EXPECT_GT(centre.x, kWidth / 2.0f);
  EXPECT_TRUE(ColorNear(shot.At(int(centre.x), int(centre.y)), {0.8f, 0.2f, 0.1f}));
  EXPECT_TRUE(ColorNear(shot.At(kWidth - int(centre.x), kHeight - int(centre.y)), {0.0f, 0.0f, 0.0f}));
}

// Root canvases go over one another by sorting order, whatever order they were made in.
TEST_F(DesktopWorld, CanvasesDrawInSortingOrder) {
  AddImage(Element("Green", {800.0f, 400.0f}, {300.0f, 300.0f}), {0.0f, 1.0f, 0.0f, 1.0f});
  auto& other = GameObject::Create("Other Canvas");
  auto& rt = other.AddComponent<RectTransform>();
  auto& canvas = other.AddComponent<Canvas>();
  rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
  rt.sizeDelta = canvas.referenceSize;
  canvas.sortingOrder = -1;
  auto& red = Element("Red", {800.0f, 400.0f}, {300.0f, 300.0f}, &other);
  AddImage(red, {1.0f, 0.0f, 0.0f, 1.0f});
  Frame();
  Rect r = ScreenRect(red);
  const int x = int(r.x + r.width / 2), y = int(r.y + r.height / 2);
  EXPECT_TRUE(ColorNear(Shot().At(x, y), {0.0f, 1.0f, 0.0f})) << "the later canvas sorts below";
  canvas.sortingOrder = 1;
  Frame();
  EXPECT_TRUE(ColorNear(Shot().At(x, y), {1.0f, 0.0f, 0.0f}));
}

// A label shows only its first visible characters; markup does not count.
TEST_F(DesktopWorld, ALabelDrawsOnlyItsVisibleCharacters) {
  auto& text = Element("Label", {100.0f, 500.0f}, {1700.0f, 200.0f});
  auto& label = text.AddComponent<Label>();
  label.text = "<b>WWWW</b>WWWW";
  label.fontSize = 90.0f;
  Rect r = ScreenRect(text);
  auto lit = [&](int x0, int x1) { return Bright(Shot(), x0, int(r.y), x1, int(r.y + r.height)); };
  const int left = int(r.x), right = int(r.x + r.width);
  Frame();
  const int all = lit(left, right);
  ASSERT_GT(all, 200);
  label.maxVisibleCharacters = 4;
  Frame();
  const int four = lit(left, right);
  EXPECT_GT(four, all / 3);
  EXPECT_LT(four, all * 2 / 3);
  label.maxVisibleCharacters = 0;
  Frame();
  EXPECT_EQ(lit(left, right), 0);
}
