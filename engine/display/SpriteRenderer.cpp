/*
 * Works out a sprite's unscaled size and its place in the drawing order.
 */
#include "engine/display/SpriteRenderer.h"

namespace Orv::Engine {

Vector2 SpriteRenderer::WorldSize(Vector2 imagePixels) const {
  if (size.x > 0.0f && size.y > 0.0f) return size;
  if (imagePixels.x <= 0.0f || imagePixels.y <= 0.0f) return Vector2(1.0f);
  // An image 200 pixels wide at 100 pixels per unit is 2 units wide.
  const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return imagePixels / ppu;
}

bool DrawsBefore(const SpriteSortKey& a, const SpriteSortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  // Equal keys give false both ways, as std::sort requires.
  return a.distance > b.distance;
}

}  // namespace Orv::Engine
