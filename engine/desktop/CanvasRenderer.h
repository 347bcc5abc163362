#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/desktop/Fonts.h"
#include "engine/desktop/Gl.h"
#include "engine/desktop/Textures.h"

namespace Orv::Engine {
class World;
}

namespace Orv::Engine::Desktop {

// How a canvas maps onto the window: its units scale by `scale` (the geometric mean of the
// width and height ratios to its reference size) and its rectangle fills the window.
struct CanvasSpace {
  Vector3 origin{0.0f};  // world position of the canvas's bottom left corner
  float scale = 1.0f;
  Vector2 size{0.0f};  // canvas units
  static CanvasSpace For(const Canvas& canvas, int width, int height);
  // Window pixels (from the bottom left) of an element's rectangle.
  Rect ToScreen(const RectTransform& rt) const;
};

// Draws every root canvas of a world over the scene, lowest sorting order first (creation
// order among equals), each in hierarchy order: images (colour, sprite, fill), labels through
// the glyph atlas, canvas-group alpha, scroll views clipped to their viewports. Quads that share
// textures go out together. It keeps what was drawn where, for pointer picking.
class CanvasRenderer {
 public:
  CanvasRenderer(Fonts& fonts, Textures& textures) : m_fonts(&fonts), m_textures(&textures) {}
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;
  ~CanvasRenderer();

  bool Init(std::string* error);
  void Render(World& world, int width, int height, RenderStats& stats);
  // The top-most raycast target drawn under a window point (pixels from the bottom left) in the
  // last frame, or nullptr.
  GameObject* Pick(Vector2 point) const;

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode;  // 0 sprite, 1 glyph, 2 plain colour
  };
  struct Target {
    Handle<GameObject> object;
    Rect rect, clip;
  };
  struct CachedText {
    std::shared_ptr<LifeToken> life;
    std::string text;
    FontId font;
    float fontSize = 0.0f, width = 0.0f, scale = 0.0f;
    Vector4 color{0.0f};
    bool richText = true;
    Label::Alignment alignment = Label::Alignment::Left;
    int maxVisible = 0;
    int64_t frame = 0;
    TextLayout layout;
  };

  void Walk(GameObject& go, const CanvasSpace& space, float alpha, Rect clip, bool blocks, RenderStats& stats);
  void DrawImage(const Image& image, const Rect& r, float alpha, RenderStats& stats);
  void DrawLabel(const Label& label, const Rect& r, float scale, float alpha, RenderStats& stats);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Vector4 c, float mode);
  void UseSprite(GLuint texture, RenderStats& stats);
  void UseAtlas(int page, RenderStats& stats);
  void SetClip(const Rect& clip, RenderStats& stats);
  void Flush(RenderStats& stats);

  Fonts* m_fonts;
  Textures* m_textures;
  GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_white = 0;
  int m_width = 0, m_height = 0;
  int64_t m_frame = 0;
  std::vector<Vertex> m_vertices;
  GLuint m_sprite = 0;
  int m_page = -1;
  Rect m_clip{};
  std::vector<Handle<GameObject>> m_viewports;
  std::vector<Target> m_targets;
  std::unordered_map<const LifeToken*, CachedText> m_text;
};

}  // namespace Orv::Engine::Desktop
