#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// A picture in the scene: an image file of the content folder (or a render texture's name) on a
// rectangle in its object's XY plane, facing -Z as the quad shape does, tinted by `color` and
// mirrored by flipX / flipY. The rectangle is `size` world units when both sides are set, else the
// image's pixels over pixelsPerUnit (one unit square without an image); the transform scales,
// turns and places it, with `pivot` (a fraction of the rectangle from its bottom left) at the
// object's position. Facing the camera replaces the object's turn by the drawing camera's, whole
// or about the vertical only (units standing in the field).
//
// Sprites are drawn unlit, blended over the shapes and hidden behind them, in draw order: lower
// sorting layer first, then lower sorting order, then the farther from the camera (its distance
// for a perspective camera, its depth along the view for an orthographic one).
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() { DoesNotStep(); }
  enum class Facing { Object, Camera, CameraUpright };

  std::string sprite;
  Vector4 color{1.0f};
  bool flipX = false;
  bool flipY = false;
  Vector2 size{0.0f};
  float pixelsPerUnit = 100.0f;
  Vector2 pivot{0.5f, 0.5f};
  int sortingLayer = 0;
  int sortingOrder = 0;
  Facing facing = Facing::Object;

  // The rectangle in world units before the transform's scale, for an image of `imagePixels`
  // (zero: none).
  Vector2 WorldSize(Vector2 imagePixels) const;
};

// What decides when a sprite is drawn; `distance` grows away from the camera.
struct SpriteSortKey {
  int layer = 0;
  int order = 0;
  float distance = 0.0f;
};
// True when `a` is drawn before (under) `b`.
bool DrawsBefore(const SpriteSortKey& a, const SpriteSortKey& b);

}  // namespace Orv::Engine
