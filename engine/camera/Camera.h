#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// An offscreen image a camera can render into (the minimap's views).
class RenderTexture : public Asset {
 public:
  int width = 256;
  int height = 256;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("width", width);
    v("height", height);
  }
  ORV_ASSET_FIELDS()
};

enum class AntialiasingMode { None = 0, FastApproximate = 1, SubpixelMorphological = 2 };

// A rendering camera. Viewport points run 0..1 from the bottom left, screen points in pixels of
// the screen (or of the render target when there is one); z is the distance along the view.
class Camera : public Component {
 public:
  Camera() { DoesNotStep(); }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  const RenderTexture* targetTexture = nullptr;
  bool renderPostProcessing = false;
  AntialiasingMode antialiasing = AntialiasingMode::None;

  // The first live camera on an object tagged "MainCamera"; nullptr when there is none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Vector3 forward() const;
  Vector3 up() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
};

}  // namespace Orv::Engine
