/*
 * Converts points between world, viewport and screen space from the camera's transform, lens and
 * output size. World-to-screen and screen-to-world both pass through viewport space and share one
 * helper for the view's extent. Size is read on each call, so nothing here needs refreshing when
 * it changes.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/display/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orv::Engine {

Camera* Camera::main() {
  for (GameObject* go : World::Current().FindAllWithTag("MainCamera"))
    for (Camera* c : go->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : world().System<Display>().width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : world().System<Display>().height(); }
float Camera::aspect() const {
  int h = pixelHeight();
  // A zero height gives a square aspect instead of a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}
Vector3 Camera::forward() const { return transform().forward(); }
Vector3 Camera::up() const { return transform().up(); }

namespace {
// Half the view's extent at distance `depth`: (width, height).
Vector2 HalfExtent(const Camera& c, float depth) {
  // The orthographic extent ignores depth; in perspective, 60 degrees at depth 10 gives a half
  // height of about 5.77.
  float halfHeight = c.orthographic ? c.orthographicSize : depth * std::tan(c.fieldOfView * 0.5f * Math::Deg2Rad);
  return {halfHeight * c.aspect(), halfHeight};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = transform().InverseTransformDirection(world - transform().position());
  // A point in the camera's own plane has no projection; keep the result finite.
  float depth = std::fabs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
  // Behind a perspective camera the half extents turn negative with depth, which mirrors x and y;
  // the negative z returned tells such points apart.
  Vector2 half = HalfExtent(*this, depth);
  // A zero width or field of view would otherwise leave a zero extent to divide by.
  auto nonZero = [](float v) { return std::fabs(v) > 1e-6f ? v : 1e-6f; };
  half = {nonZero(half.x), nonZero(half.y)};
  return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

// At z 0 a perspective view has no extent, so x and y drop out and the result is the camera's
// position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 half = HalfExtent(*this, viewport.z);
  Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
  return transform().position() + transform().TransformDirection(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace Orv::Engine
