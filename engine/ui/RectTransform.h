#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  Vector2 size() const { return {width, height}; }
};

// The rectangle of an interface element, placed in its parent's rectangle by anchors (fractions
// of the parent), a pivot (fraction of its own rectangle) and a size delta. The object's
// Transform local position is the one source of its position: it is the pivot's place relative to
// the parent's pivot; the anchored position (pivot relative to the anchor point) is derived.
class RectTransform : public Component {
 public:
  RectTransform() { DoesNotStep(); }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Own rectangle in local space (relative to the pivot).
  Rect rect() const;
  enum class Axis { Horizontal, Vertical };
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The rectangle of the parent element (zero size when the parent has none).
  Rect ParentRect() const;
  // Where a screen point (pixels from the bottom left) falls in this element's own space, the
  // space of rect(). Nothing when the element lies under no canvas, under a world-space one, or
  // the canvas's screen has no size.
  std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;

 private:
  Vector2 AnchorReference() const;
};

// Root of an interface: its RectTransform is sized to the reference size. A screen-space canvas
// covers its whole screen: the screen's bottom-left corner is its rectangle's bottom-left corner,
// the top-right corner its top-right one, each axis scaled on its own.
class Canvas : public Component {
 public:
  Canvas() { DoesNotStep(); }
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceSize{1920.0f, 1080.0f};
  int sortingOrder = 0;
  // The object carrying the camera that draws a camera-space canvas.
  Handle<GameObject> worldCamera;

  // Sized to the reference size, keeping the elements already placed where their anchors put them.
  void Awake() override;
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  // The screen it covers, in pixels: that of its camera (or the camera's render target) for a
  // camera canvas with a live camera, else the display's.
  Vector2 ScreenSize() const;
  // The nearest canvas on the object or above it; nullptr when there is none.
  static Canvas* Of(const GameObject& object);
  // Sizes the interface to a new rectangle (a renderer: the window's), keeping every element where
  // its anchors put it: anchored positions stay, local positions follow.
  void Resize(Vector2 size);
};

// Fades and locks a subtree: alpha multiplies the drawing, interactable gates its selectables.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { DoesNotStep(); }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // True unless an enabled group on the object or above (up to one that ignores its parents)
  // is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  // The product of the enabled groups' alphas on the object and above.
  static float EffectiveAlpha(const GameObject& object);
};

}  // namespace Orv::Engine
