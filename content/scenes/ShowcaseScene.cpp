/*
 * Builds a fixed sample scene in which the engine's drawing parts can be seen side by side. The
 * builder first lays out the 3D side, with camera, light, shapes, particles and a projector, then
 * a canvas whose elements hang below one another as parent and child. The two sides meet in the
 * minimap: a second camera draws into a render texture, and an image on the canvas shows that
 * texture by its name. The helpers hand back references, so the builder can go on adjusting what
 * they made.
 */
#include "content/scenes/ShowcaseScene.h"

#include "content/scenes/Interface.h"

#include "engine/core/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/display/GroundProjector.h"
#include "engine/display/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/display/ShapeRenderer.h"

namespace Orv::Content {

namespace {
using namespace Engine;

// `at` is the centre of the shape, so a box that stands on the floor needs half its height there:
// the red box is 1.2 high and sits at y 0.6.
GameObject& Shape(const char* name, PrimitiveType type, Vector3 at, Vector3 scale, Vector4 color) {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition(at);
  go.transform().SetLocalScale(scale);
  auto& r = go.AddComponent<ShapeRenderer>();
  r.shape = type;
  r.color = color;
  return go;
}

// An interface element anchored at `anchor` of its parent, its pivot there too.
GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  // One value serves as both anchors and the pivot, so `position` is the offset from a point of
  // the parent to the same point of the element. With anchor {0, 1} and position {40, -40}, the
  // panel's top left corner lies 40 to the right of the canvas's and 40 below it.
  auto& go = GameObject::Create(name, &parent.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return go;
}

Image& AddImage(GameObject& go, Vector4 color) {
  auto& image = go.AddComponent<Image>();
  image.color = color;
  return image;
}

Label& AddLabel(GameObject& go, const char* text, float size, Label::Alignment align = Label::Alignment::Left) {
  auto& label = go.AddComponent<Label>();
  label.text = text;
  label.fontSize = size;
  label.alignment = align;
  return label;
}
}  // namespace

void BuildShowcaseScene(Scene&) {
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 2.5f, -7.0f});
  camera.transform().LookAt({0.0f, 0.6f, 0.0f});
  camera.AddComponent<Camera>();

  auto& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  sun.AddComponent<Light>().intensity = 0.9f;

  Shape("Floor", PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {1.2f, 1.0f, 1.2f}, {0.42f, 0.45f, 0.4f, 1.0f});
  Shape("Red Box", PrimitiveType::Box, {-2.4f, 0.6f, 0.0f}, {1.2f, 1.2f, 1.2f}, {0.85f, 0.15f, 0.12f, 1.0f});
  Shape("Green Sphere", PrimitiveType::Sphere, {-0.8f, 0.6f, 0.6f}, Vector3(1.2f), {0.2f, 0.75f, 0.3f, 1.0f});
  Shape("Blue Capsule", PrimitiveType::Capsule, {0.8f, 1.0f, 0.4f}, Vector3(1.0f), {0.2f, 0.35f, 0.9f, 1.0f});
  Shape("Yellow Cylinder", PrimitiveType::Cylinder, {2.4f, 0.5f, 0.6f}, {1.0f, 0.5f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f});
  auto& sign = Shape("Sign", PrimitiveType::Quad, {0.0f, 1.6f, 2.5f}, {2.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.95f, 1.0f});
  sign.transform().SetEulerAngles({0.0f, 0.0f, 5.0f});

  auto& sparks = GameObject::Create("Sparks");
  sparks.transform().SetPosition({2.4f, 1.0f, 0.6f});
  sparks.AddComponent<ParticleSystem>();
  auto& shadow = GameObject::Create("Capsule Shadow");
  // Shares x and z with the blue capsule and lies 0.01 above the floor, which is at y 0.
  shadow.transform().SetPosition({0.8f, 0.01f, 0.4f});
  shadow.AddComponent<GroundProjector>().orthographicSize = 0.7f;

  // A top-down view into a render texture, shown in the corner of the interface.
  const auto* minimap = AssetDatabase::Main().Get<RenderTexture>("ShowcaseMinimap");
  // The texture comes from the asset data and may be absent. Then neither this camera nor the
  // minimap element further down is made, and the rest of the scene is built as usual.
  if (minimap) {
    auto& top = GameObject::Create("Minimap Camera");
    top.transform().SetPosition({0.0f, 10.0f, 0.0f});
    top.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& cam = top.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 4.0f;
    cam.targetTexture = minimap;
  }

  CreateEventSystem();
  auto& canvasObject = CreateCanvas();

  auto& panel = Element("Panel", canvasObject, {0.0f, 1.0f}, {40.0f, -40.0f}, {760.0f, 150.0f});
  AddImage(panel, {0.08f, 0.09f, 0.14f, 0.85f});
  auto& title = Element("Title", panel, {0.0f, 1.0f}, {24.0f, -20.0f}, {720.0f, 110.0f});
  AddLabel(title, "<b>Vellora</b> <color=#ffcc33>desktop</color> <i>showcase</i>\n<size=70%>shapes, text, fills and a minimap</size>", 52.0f);

  auto& gaugeBack = Element("Gauge Back", canvasObject, {0.0f, 0.0f}, {40.0f, 40.0f}, {600.0f, 48.0f});
  AddImage(gaugeBack, {0.1f, 0.1f, 0.1f, 1.0f});
  // As large as its dark back, which therefore shows where the fill ends: at 0.5 the green covers
  // 300 of the 600 units.
  auto& gauge = Element("Gauge", gaugeBack, {0.0f, 0.0f}, {0.0f, 0.0f}, {600.0f, 48.0f});
  auto& fill = AddImage(gauge, {0.2f, 0.85f, 0.35f, 1.0f});
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.5f);

  auto& dial = Element("Dial", canvasObject, {0.0f, 0.0f}, {680.0f, 30.0f}, {120.0f, 120.0f});
  auto& radial = AddImage(dial, {0.95f, 0.6f, 0.15f, 1.0f});
  // No fill method is set here, so the dial relies on the default of Image, unlike the gauge.
  radial.type = Image::Type::Filled;
  radial.SetFillAmount(0.75f);

  auto& button = Element("Button", canvasObject, {1.0f, 0.0f}, {-40.0f, 40.0f}, {320.0f, 90.0f});
  AddImage(button, {0.25f, 0.3f, 0.55f, 1.0f});
  button.AddComponent<Button>();
  // Hangs from the button's top edge: 18 down and 60 high, it leaves 12 of the button's 90 below
  // it.
  auto& caption = Element("Caption", button, {0.0f, 1.0f}, {0.0f, -18.0f}, {320.0f, 60.0f});
  AddLabel(caption, "Press", 40.0f, Label::Alignment::Center);

  auto& hidden = Element("Hidden Group", canvasObject, {1.0f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 200.0f});
  // The image on this object is opaque magenta, so the group's alpha of 0 is what keeps it off the
  // screen.
  hidden.AddComponent<CanvasGroup>().alpha = 0.0f;
  AddImage(hidden, {1.0f, 0.0f, 1.0f, 1.0f});

  if (minimap) {
    auto& map = Element("Minimap", canvasObject, {1.0f, 1.0f}, {-40.0f, -40.0f}, {260.0f, 260.0f});
    // The image finds the minimap camera's render texture by asset name, so the two must go on
    // using the same asset.
    AddImage(map, Vector4(1.0f)).sprite = minimap->name;
  }
}

}  // namespace Orv::Content
