#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Orv::Tools::Art {

// Pictures are drawn in design units: the picture is one unit tall, x runs from 0 to its aspect
// ratio, y runs down. Recipes and generators never think in pixels, so one recipe reads the same
// at 64 or 512 pixels.
struct Vec2 {
  float x = 0.0f, y = 0.0f;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(Vec2 a, Vec2 b);
float Length(Vec2 a);
Vec2 Rotate(Vec2 a, float radians);
Vec2 Lerp(Vec2 a, Vec2 b, float t);

// sRGB colour with straight alpha, each part 0..1.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};
Color Mix(Color a, Color b, float t);
// Toward white for amount > 0, toward black for amount < 0; alpha kept.
Color Tone(Color c, float amount);
Color WithAlpha(Color c, float a);
// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseColor(std::string_view text, Color& out);

struct Bounds {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  Bounds Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  float HalfMin() const;
};
Bounds Join(Bounds a, Bounds b);

// A region as a signed distance: negative inside, zero on the edge. Exact for the primitives,
// a close bound for their combinations, which is all edge smoothing and shading need.
class Shape {
 public:
  virtual ~Shape() = default;
  virtual float Distance(Vec2 p) const = 0;
  virtual Bounds Box() const = 0;
};
using ShapeRef = std::shared_ptr<const Shape>;

ShapeRef Circle(Vec2 center, float radius);
ShapeRef Ellipse(Vec2 center, Vec2 radii, float angle = 0.0f);
ShapeRef RoundBox(Vec2 center, Vec2 half, float corner = 0.0f, float angle = 0.0f);
// A stroke from a to b whose radius goes from ra to rb.
ShapeRef Capsule(Vec2 a, Vec2 b, float ra, float rb);
ShapeRef Capsule(Vec2 a, Vec2 b, float radius);
// Filled by the even-odd rule, so several contours make holes.
ShapeRef Polygon(std::vector<Vec2> points);
ShapeRef Polygons(std::vector<std::vector<Vec2>> contours);
// A closed curve through the points (Catmull-Rom).
ShapeRef Smooth(const std::vector<Vec2>& points, int stepsPerSpan = 8);
ShapeRef Star(Vec2 center, float outer, float inner, int points, float angle = 0.0f);
ShapeRef Ring(Vec2 center, float radius, float width);
// Half-planes for cutting shapes: everything below the line y (greater y), above it, left of x.
ShapeRef Below(float y);
ShapeRef Above(float y);
ShapeRef LeftOf(float x);
ShapeRef Union(std::vector<ShapeRef> parts);
ShapeRef Subtract(ShapeRef from, ShapeRef cut);
ShapeRef Intersect(ShapeRef a, ShapeRef b);
// Grown outward by `by` (inward when negative), corners rounded.
ShapeRef Grow(ShapeRef shape, float by);
// The shape together with its mirror image about the vertical line x = axis.
ShapeRef MirrorX(ShapeRef shape, float axis);
// Scaled by `scale` about the origin, then moved by `offset`.
ShapeRef Placed(ShapeRef shape, Vec2 offset, float scale);
// Turned by `radians` (clockwise on the picture) about `pivot`.
ShapeRef Turned(ShapeRef shape, Vec2 pivot, float radians);

// How a shape is coloured. A rounded-solid shading (`shade`) lights it from the upper left as
// if it bulged toward the viewer by `relief` (0: its box's smaller half-size);
// `gloss` adds a highlight; `soft` blurs the edge over that width (shadows and glows).
struct Paint {
  enum class Gradient { None, Linear, Radial };
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Color color2{1.0f, 1.0f, 1.0f, 1.0f};
  Gradient gradient = Gradient::None;
  Vec2 from, to;  // linear: color at from, color2 at to; radial: centre and a point on the rim
  float shade = 0.0f;
  float relief = 0.0f;
  float gloss = 0.0f;
  float soft = 0.0f;
};
Paint Flat(Color c);
Paint Solid(Color c, float shade, float gloss = 0.0f);
Paint Linear(Color a, Color b, Vec2 from, Vec2 to, float shade = 0.0f);
Paint Radial(Color inner, Color outer, Vec2 center, float radius, float shade = 0.0f);

// A picture of premultiplied float pixels. Edges are smoothed by 4 x 4 supersampling wherever a
// pixel straddles one.
class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }
  float Aspect() const { return static_cast<float>(m_width) / static_cast<float>(m_height); }

  // With a clip, only where the clip is too; the shading still follows the shape alone.
  void Fill(const Shape& shape, const Paint& paint, const Shape* clip = nullptr);
  // Every pixel from a colour function over design units, averaged over n x n samples.
  void PaintPixels(const std::function<Color(Vec2)>& color, int samples);
  // Draws another canvas over this one at pixel offset (x, y), with an opacity.
  void Draw(const Canvas& picture, int x, int y, float opacity = 1.0f);
  // A copy scaled down to width x height, each pixel the average of the area it covers.
  Canvas Shrunk(int width, int height) const;

  Color At(int x, int y) const;  // straight alpha
  void Set(int x, int y, Color c);  // straight alpha, replacing what was there
  bool Opaque() const;
  // 8-bit straight-alpha RGBA rows, top row first.
  std::vector<uint8_t> Rgba8() const;

 private:
  void Blend(std::size_t index, Color c, float coverage);
  int m_width, m_height;
  std::vector<float> m_pixels;  // premultiplied r, g, b, a
};

// Draws into a canvas through a stack of local frames (origin and scale), so a figure made for
// the unit square can be placed anywhere: a portrait inside a story frame, say.
class Painter {
 public:
  explicit Painter(Canvas& canvas) : m_canvas(canvas) {}
  Canvas& canvas() { return m_canvas; }

  void Push(Vec2 origin, float scale);
  void Pop();
  float Scale() const;
  // Everything filled from now on is cut to `clip` (given in the current frame); null lifts it.
  void SetClip(const ShapeRef& clip);

  void Fill(const ShapeRef& shape, const Paint& paint);
  void Fill(const ShapeRef& shape, Color color) { Fill(shape, Flat(color)); }
  // The shape in `paint` over an outline of `width` in `line`.
  void Outlined(const ShapeRef& shape, const Paint& paint, Color line, float width);
  // A soft shadow or glow of the shape.
  void Glow(const ShapeRef& shape, Color color, float softness);

  // A figure: the shapes filled until EndFigure are drawn in order over one outline around all
  // of them, so the silhouette reads while inner seams stay clean; with `shadow` above 0 a soft
  // shadow of that opacity falls to the lower right of the whole.
  void BeginFigure(Color line, float width, float shadow = 0.0f);
  void EndFigure();

 private:
  struct Frame {
    Vec2 origin;
    float scale = 1.0f;
  };
  ShapeRef ToCanvas(const ShapeRef& shape) const;
  Paint ToCanvas(Paint paint) const;

  Canvas& m_canvas;
  std::vector<Frame> m_frames;
  struct Pending {
    ShapeRef shape;
    Paint paint;
  };
  std::vector<Pending> m_figure;
  ShapeRef m_clip;
  Color m_line;
  float m_lineWidth = 0.0f;
  float m_shadow = 0.0f;
  float m_figureScale = 1.0f;
  bool m_inFigure = false;
};

}  // namespace Orv::Tools::Art
