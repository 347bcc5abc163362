/*
 * Works out interface rectangles and converts between anchored, local and screen positions.
 * Nothing derived is cached: rect() and the anchored position are computed on each call from the
 * parent's rectangle, which recurses up the hierarchy through ParentRect(). A new parent size
 * therefore changes what anchoredPosition() returns for a child unless the value is read before
 * and written back after, as Canvas::Resize() does. The CanvasGroup queries walk from an object up
 * towards the root.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/display/Display.h"

namespace Orv::Engine {

// Looks at the direct parent alone: a parent without a RectTransform gives a zero rectangle, even
// if one sits further up.
Rect RectTransform::ParentRect() const {
  Transform* p = transform().parent();
  if (!p) return {};
  auto* prt = p->gameObject().GetComponent<RectTransform>();
  return prt ? prt->rect() : Rect{};
}

// In a parent 200 wide, anchors 0 to 1 with a sizeDelta of -20 give a width of 180, and a pivot of
// 0.5 then puts x at -90.
Rect RectTransform::rect() const {
  Rect parent = ParentRect();
  Vector2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return Vector2(parent.x, parent.y) + anchor * parent.size();
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 p = transform().localPosition();
  return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector2 local = AnchorReference() + p;
  transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

// Solves the size formula of rect() for sizeDelta: a width of 150 in a parent of 200 with anchors
// 0 to 1 stores -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect parent = ParentRect();
  int i = axis == Axis::Horizontal ? 0 : 1;
  sizeDelta[i] = size - parent.size()[i] * (anchorMax[i] - anchorMin[i]);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
  Canvas* canvas = Canvas::Of(gameObject());
  if (!canvas || canvas->renderMode == Canvas::RenderMode::WorldSpace) return std::nullopt;
  RectTransform* root = canvas->rectTransform();
  Vector2 screen = canvas->ScreenSize();
  if (!root || screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
  Rect area = root->rect();
  // On a screen 960 wide, x = 480 is halfway, so a root 1920 wide with a centred pivot gives -960
  // + 0.5 * 1920 = 0.
  Vector3 onCanvas{area.x + screenPoint.x / screen.x * area.width, area.y + screenPoint.y / screen.y * area.height, 0.0f};
  Vector3 local = transform().InverseTransformPoint(root->transform().TransformPoint(onCanvas));
  return Vector2(local.x, local.y);
}

Vector2 Canvas::ScreenSize() const {
  if (renderMode == RenderMode::ScreenSpaceCamera) {
    GameObject* holder = worldCamera.Get();
    Camera* camera = holder ? holder->GetComponent<Camera>() : nullptr;
    if (camera && camera->isActiveAndEnabled())
      return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
  }
  const Display& display = Display::Current();
  return {static_cast<float>(display.width()), static_cast<float>(display.height())};
}

Canvas* Canvas::Of(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
  return nullptr;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  Resize(referenceSize);
}

namespace {
// Recurses through objects without a RectTransform too, so elements below them are still
// collected.
void Descendants(Transform& t, std::vector<RectTransform*>& out) {
  for (Transform* c : t.Children()) {
    if (auto* rt = c->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
    Descendants(*c, out);
  }
}
}  // namespace

void Canvas::Resize(Vector2 size) {
  RectTransform* root = rectTransform();
  if (!root || (root->sizeDelta == size && root->anchorMin == Vector2(0.0f) && root->anchorMax == Vector2(0.0f))) return;
  std::vector<RectTransform*> all;
  Descendants(transform(), all);
  std::vector<Vector2> anchored;
  anchored.reserve(all.size());
  // Must run before the root changes, because anchored positions are derived from the old parent
  // sizes.
  for (RectTransform* rt : all) anchored.push_back(rt->anchoredPosition());
  root->anchorMin = root->anchorMax = {0.0f, 0.0f};
  root->sizeDelta = size;
  for (std::size_t i = 0; i < all.size(); ++i) all[i]->SetAnchoredPosition(anchored[i]);
}


// A group that ignores its parents still applies its own flag before it ends the walk.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      a *= g->alpha;
      if (g->ignoreParentGroups) return a;
    }
  }
  return a;
}

}  // namespace Orv::Engine
