#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/desktop/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace Orv::Engine::Desktop {

// One glyph in the atlas: its place there, its box relative to the pen on the baseline (pixels,
// y up) and how far it moves the pen.
struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float left = 0, top = 0, width = 0, height = 0;
  float advance = 0;
  int page = -1;  // -1: nothing to draw (a space)
  bool rasterized = false;  // false: only measured so far
};

// A font at one pixel size and style, with the glyphs it has rasterised.
struct FontFace {
  TTF_Font* font = nullptr;
  float ascent = 0, descent = 0, lineSkip = 0;
  std::unordered_map<char32_t, AtlasGlyph> glyphs;
};

// The interface's fonts through SDL_ttf, rasterised into shared single-channel atlas pages.
// Each font, style and pixel size is opened once and its printable ASCII glyphs are rasterised
// when it is first used; other characters join the atlas on first use. Nothing is rasterised
// per frame. A font id is a .ttf or .otf file relative to the content folder; an empty or
// unreadable one gives the default font, DejaVu Sans.
class Fonts {
 public:
  Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  // False (with the reason) when SDL_ttf or the default font cannot be opened.
  bool Init(std::string* error);

  FontFace* Face(const FontId& id, bool bold, bool italic, int pixelSize);
  // The glyph, rasterised into the atlas when `raster` and not there yet.
  const AtlasGlyph& Glyph(FontFace& face, char32_t c, bool raster);
  float Kerning(FontFace& face, char32_t previous, char32_t c) const;
  GLuint PageTexture(int page) const { return m_pages[static_cast<std::size_t>(page)].texture; }

  int GlyphsRasterized() const { return m_rasterized; }
  // Pages are made by the first rasterisation, so the GL context must exist by then.
  static constexpr int kPageSize = 1024;

 private:
  struct Page {
    GLuint texture = 0;
    int x = 0, y = 0, shelf = 0;
  };
  std::string FileFor(const FontId& id, bool bold, bool italic);
  bool Place(int w, int h, int& page, int& x, int& y);

  std::map<std::tuple<std::string, bool, bool, int>, std::unique_ptr<FontFace>> m_faces;
  std::vector<Page> m_pages;
  std::set<std::string> m_warned;
  bool m_ttf = false;
  int m_rasterized = 0;
};

// Lays a label's text out in pixels at `scale` (pixels per canvas unit): lines broken at line
// breaks and, with maxWidth > 0, between words; glyph quads relative to the top left of the
// text, limited to the label's visible characters.
struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels from the text's top left, y up (so y is 0 or below)
  float u0, v0, u1, v1;
  Vector4 color;
  int page;
};
struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vector2 size{0.0f};  // pixels
};
TextLayout LayoutText(Fonts& fonts, const Label& label, float maxWidth, float scale, bool raster);

}  // namespace Orv::Engine::Desktop
