#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// The built-in shapes, each one unit across (the capsule and cylinder two units tall, the plane
// ten units square, lying flat; the quad stands upright facing -Z).
enum class PrimitiveType { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };

// What an object looks like: a shape scaled by its transform, in a colour, optionally with an
// image from the content folder. Objects that share shape and image are drawn together.
class ShapeRenderer : public Component {
 public:
  ShapeRenderer() { DoesNotStep(); }
  PrimitiveType shape = PrimitiveType::Box;
  Vector4 color{1.0f};
  std::string texture;  // image file relative to the content folder; empty: plain colour
};

// A directional light: it shines along its object's forward direction.
class Light : public Component {
 public:
  Light() { DoesNotStep(); }
  Vector4 color{1.0f};
  float intensity = 1.0f;

  // The first live light of the current world, or nullptr.
  static Light* Main();
};

// Scene-wide drawing settings of a world.
struct RenderSettings {
  static RenderSettings& Current();
  Vector4 ambientLight{0.35f, 0.35f, 0.4f, 1.0f};
  Vector4 backgroundColor{0.12f, 0.13f, 0.17f, 1.0f};
};

}  // namespace Orv::Engine
