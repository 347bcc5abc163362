#pragma once
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Engine {

class World;

// Where a world point falls in an element's own space (the space of its rect()), seen through
// `camera`: the camera's screen point turned into the element's canvas. Nothing when the point
// is behind the camera or the element lies under no screen-space canvas.
std::optional<Vector2> WorldToLocalPoint(const Camera& camera, Vector3 world, const RectTransform& element);

// Keeps an interface element over a point of the world (a bar over an enemy, a panel over a
// hero): every frame, once the cameras have moved, the target's position plus worldOffset is
// seen through `camera` (the main camera when none is set) and the element's pivot is put there
// in its parent's space, plus screenOffset in the parent's units. While the point is behind the
// camera, or there is no target or camera, the element is hidden: visible() is false and the
// desktop renderer draws nothing of it or its children (nor does the pointer find them).
class WorldAnchor : public Component {
 public:
  WorldAnchor() { DoesNotStep(); }
  Handle<Transform> target;
  Vector3 worldOffset{0.0f};
  Vector2 screenOffset{0.0f};
  Handle<Camera> camera;

  bool visible() const { return m_visible; }
  // Places the element now (the world's pass does it every frame).
  void Refresh();
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool m_visible = false;
};

// The pass that places every live world anchor: after LateUpdate and the camera rig (AfterLate,
// order 50), before drawing.
class WorldAnchorSystem {
 public:
  explicit WorldAnchorSystem(World& world);
  void Refresh();

 private:
  friend class WorldAnchor;
  std::vector<Handle<WorldAnchor>> m_anchors;
};

}  // namespace Orv::Engine
