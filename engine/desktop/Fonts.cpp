/*
 * Turns label text into textured rectangles ready to draw. LayoutText asks Face for a font per
 * run, measures characters through Glyph without drawing them, breaks and aligns the lines, then
 * asks Glyph again for atlas positions. When Glyph has to draw, it crops the picture and Place
 * finds room for it in the last atlas page, adding a page when that one is full. Faces, glyphs and
 * pages are cached until the destructor runs, so the caches only grow. Init must succeed before
 * Face is called, and Face itself draws glyphs, so it needs a current GL context.
 */
#include "engine/desktop/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/TextRun.h"

namespace Orv::Engine::Desktop {

namespace {
constexpr const char* kDefaultFace[2][2] = {{"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf"},
                                            {"DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf"}};

std::string DefaultFile(bool bold, bool italic) {
  return std::string(ORV_SYSTEM_FONT_DIR) + "/" + kDefaultFace[bold ? 1 : 0][italic ? 1 : 0];
}

// Decodes UTF-8; a broken sequence gives U+FFFD for its first byte.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte (0x80 to 0xBF) matches no pattern and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The lead byte's payload bits start the value. For C3 A9 that is 3, and the loop makes (3 <<
    // 6) | 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad continuation byte only the lead byte is skipped, so C3 41 gives U+FFFD and then
    // 'A' instead of swallowing the letter.
    i += ok ? static_cast<std::size_t>(len) : 1;
  }
  return out;
}
}  // namespace

Fonts::Fonts() = default;

// Fonts must be closed before TTF_Quit, and the GL context must still be current for the textures.
// TTF_Quit runs only when TTF_Init succeeded.
Fonts::~Fonts() {
  for (auto& [key, face] : m_faces)
    if (face->font) TTF_CloseFont(face->font);
  for (auto& p : m_pages)
    if (p.texture) glDeleteTextures(1, &p.texture);
  if (m_ttf) TTF_Quit();
}

bool Fonts::Init(std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("the font library does not start: ") + TTF_GetError();
    return false;
  }
  // Set before the font check, so that the destructor still balances TTF_Init when Init fails
  // below.
  m_ttf = true;
  if (!std::filesystem::exists(DefaultFile(false, false))) {
    if (error) *error = "the interface font " + DefaultFile(false, false) + " is missing (package fonts-dejavu-core)";
    return false;
  }
  return true;
}

// The style selects a file only among the default fonts; a content file is returned whatever the
// style, and Face adds the style afterwards. An id without a known ending goes to the default
// without a log line.
std::string Fonts::FileFor(const FontId& id, bool bold, bool italic) {
  if (id.ends_with(".ttf") || id.ends_with(".otf")) {
    auto path = Application::ContentPath() / id;
    if (std::filesystem::exists(path)) return path.string();
    // insert reports true only the first time, so a missing font is logged once although each new
    // size or style asks again.
    if (m_warned.insert(id).second) Log::Error("Font '" + id + "' is missing from the content folder; using the default font");
  }
  return DefaultFile(bold, italic);
}

// Returned pointers stay valid for the life of this object, because the map owns each face through
// a unique_ptr. A null result is not cached, so the next call tries the files again.
FontFace* Fonts::Face(const FontId& id, bool bold, bool italic, int pixelSize) {
  // Clamping comes before the key is built, so sizes 600 and 700 share the entry for 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::tuple{id, bold, italic, pixelSize};
  if (auto it = m_faces.find(key); it != m_faces.end()) return it->second.get();
  auto face = std::make_unique<FontFace>();
  std::string file = FileFor(id, bold, italic);
  face->font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!face->font) {
    if (m_warned.insert(file).second) Log::Error("Font file '" + file + "' cannot be opened: " + TTF_GetError());
    if (file != DefaultFile(false, false)) face->font = TTF_OpenFont(DefaultFile(false, false).c_str(), pixelSize);
    if (!face->font) return nullptr;
  }
  // A content font has one face: bold and italic are drawn by the font library.
  if (file.find(ORV_SYSTEM_FONT_DIR) != 0)
    TTF_SetFontStyle(face->font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  // Hinting and style can change a glyph's measurements, so both are set before any metric is
  // read.
  TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
  face->ascent = static_cast<float>(TTF_FontAscent(face->font));
  // SDL_ttf reports the descent as a negative number below the baseline; here -5 is kept as 5.
  face->descent = static_cast<float>(-TTF_FontDescent(face->font));
  face->lineSkip = static_cast<float>(TTF_FontLineSkip(face->font));
  // Taken before the move below empties the unique_ptr.
  FontFace* out = face.get();
  m_faces.emplace(key, std::move(face));
  for (char32_t c = 32; c < 127; ++c) Glyph(*out, c, true);
  return out;
}

// Packs glyphs on shelves from left to right and never goes back to an earlier page or shelf. With
// x at 1000 a glyph 30 wide does not fit in 1024, so a shelf at y 0 and 20 high is followed by one
// at y 21. False means the glyph is larger than a whole page, and the outputs are then left alone.
bool Fonts::Place(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  // The lambda runs only when a page exists. It also moves the cursor to the next shelf before it
  // tests whether the page is full.
  if (m_pages.empty() || [&] {
        Page& p = m_pages.back();
        if (p.x + w > kPageSize) {
          p.x = 0;
          p.y += p.shelf + 1;
          p.shelf = 0;
        }
        return p.y + h > kPageSize;
      }()) {
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // The page starts empty so that the gaps between glyphs read as zero coverage.
    std::vector<unsigned char> zero(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_pages.push_back(p);
  }
  Page& p = m_pages.back();
  page = static_cast<int>(m_pages.size()) - 1;
  x = p.x;
  y = p.y;
  // The spare pixel keeps linear filtering from picking up the neighbouring glyph.
  p.x += w + 1;
  p.shelf = std::max(p.shelf, h);
  return true;
}

// A glyph that was only measured is built again and overwritten once it is wanted in the atlas.
// The entry is stored even when drawing fails, with page -1, so the attempt is not repeated.
const AtlasGlyph& Fonts::Glyph(FontFace& face, char32_t c, bool raster) {
  auto it = face.glyphs.find(c);
  if (it != face.glyphs.end() && (!raster || it->second.rasterized)) return it->second;
  AtlasGlyph g;
  g.rasterized = raster;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // A character the font lacks borrows the picture and advance of '?', but is cached under its own
  // code.
  char32_t shown = TTF_GlyphIsProvided32(face.font, c) ? c : U'?';
  if (TTF_GlyphMetrics32(face.font, shown, &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = static_cast<float>(advance);
  if (c == U'\uFFFC') g.advance = face.ascent;  // an inline sprite keeps its place
  if (raster && c != U'\uFFFC' && c > 32) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, shown, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (argb) {
      // Crop to the covered pixels; the surface's top row is the font's ascent line.
      int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
      // On a little-endian machine the alpha of an ARGB8888 pixel is its fourth byte. Rows are
      // stepped by pitch, since they may be padded.
      auto alpha = [&](int x, int y) {
        return static_cast<const uint8_t*>(argb->pixels)[y * argb->pitch + x * 4 + 3];
      };
      for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
          if (alpha(x, y)) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
      int page = -1, px = 0, py = 0;
      // x1 is still -1 when no pixel is covered, and the glyph then takes no atlas space. Covered
      // columns 3 to 9 give a width of 7.
      if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // Rows go into the page bottom up, so that v runs up like the screen.
        std::vector<uint8_t> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            bytes[static_cast<std::size_t>((h - 1 - y) * w + x)] = alpha(x0 + x, y0 + y);
        glBindTexture(GL_TEXTURE_2D, m_pages[static_cast<std::size_t>(page)].texture);
        // Rows are packed without padding; with the default alignment of 4 a row of 7 bytes would
        // be read as 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, w, h, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
        const float inv = 1.0f / kPageSize;
        g.page = page;
        g.u0 = static_cast<float>(px) * inv;
        g.v0 = static_cast<float>(py) * inv;
        g.u1 = static_cast<float>(px + w) * inv;
        g.v1 = static_cast<float>(py + h) * inv;
        g.left = static_cast<float>(x0);
        // With an ascent of 15 and the first covered row at 4, the glyph's top is 11 pixels above
        // the baseline.
        g.top = face.ascent - static_cast<float>(y0);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        ++m_rasterized;
      }
      SDL_FreeSurface(argb);
    }
  }
  return face.glyphs[c] = g;
}

float Fonts::Kerning(FontFace& face, char32_t previous, char32_t c) const {
  if (!previous) return 0.0f;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, previous, c));
}

// Works in three steps: flatten the runs into characters, break them into lines, then place lines
// and emit quads. Size and breaks come from the whole text, so changing maxVisibleCharacters does
// not reflow it.
TextLayout LayoutText(Fonts& fonts, const Label& label, float maxWidth, float scale, bool raster) {
  struct Char {
    char32_t c;
    FontFace* face;
    Vector4 color;
    TextAlign align;
    LineHeight lineHeight;
    float x = 0.0f;
  };
  struct Line {
    std::size_t begin = 0, end = 0;  // chars
    float width = 0.0f, ascent = 0.0f, descent = 0.0f, skip = 0.0f;
    TextAlign align = TextAlign::Default;
    LineHeight next;  // how far the break after it moves down
  };
  TextLayout out;
  std::vector<Char> chars;
  for (const TextRun& run : ParseRichText(label.text, label.fontSize, label.richText)) {
    FontFace* face = fonts.Face(label.font, run.bold, run.italic, static_cast<int>(std::lround(run.size * scale)));
    if (!face) continue;
    Vector4 color = run.hasColor ? Vector4(Vector3(run.color), run.color.w * label.color.w) : label.color;
    for (char32_t c : Decode(run.text)) chars.push_back({c, face, color, run.align, run.lineHeight});
  }
  // The label's plain face sets the least height of each line, which gives empty lines a height
  // too.
  FontFace* base = fonts.Face(label.font, false, false, static_cast<int>(std::lround(label.fontSize * scale)));
  if (!base) return out;

  // Break into lines: at line breaks, and before the word that would cross maxWidth.
  std::vector<Line> lines;
  Line line;
  float pen = 0.0f;
  std::size_t lastSpace = SIZE_MAX;
  float widthBeforeSpace = 0.0f;
  char32_t previous = 0;
  // `end` is exclusive. Resetting `previous` stops kerning from reaching across the break.
  auto close = [&](std::size_t end) {
    line.end = end;
    // The break's own line height: the line feed's, or where a wrap falls.
    if (end < chars.size()) line.next = chars[end].lineHeight;
    lines.push_back(line);
    line = Line{};
    line.begin = line.end = end;
    pen = 0.0f;
    lastSpace = SIZE_MAX;
    previous = 0;
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Char& ch = chars[i];
    if (ch.c == U'\n') {
      close(i);
      line.begin = line.end = i + 1;
      continue;
    }
    const AtlasGlyph& g = fonts.Glyph(*ch.face, ch.c, false);
    // Kerning applies only between characters of the same face.
    float kern = ch.face == (i > 0 ? chars[i - 1].face : nullptr) ? fonts.Kerning(*ch.face, previous, ch.c) : 0.0f;
    // A space never causes a wrap, so trailing spaces may hang over the edge. Requiring i >
    // line.begin puts at least one character on each line, so a very narrow width cannot loop
    // forever.
    if (maxWidth > 0.0f && pen + kern + g.advance > maxWidth && i > line.begin && ch.c != U' ') {
      // With 10 pixel glyphs and maxWidth 45, "ab cd" overflows at 'd' (40 + 10). The line closes
      // at the space with width 20, and layout resumes at 'c'; the space belongs to neither line.
      if (lastSpace != SIZE_MAX && lastSpace > line.begin) {
        // The word moves to the next line: lay it out again from there.
        std::size_t next = lastSpace + 1;
        line.width = widthBeforeSpace;
        close(lastSpace);
        line.begin = line.end = next;
        i = next - 1;
        continue;
      }
      // No earlier space to break at, so the word is split before this character.
      close(i);
      kern = 0.0f;
    }
    if (ch.c == U' ') {
      lastSpace = i;
      widthBeforeSpace = line.width;
    }
    ch.x = pen + kern;
    pen = ch.x + g.advance;
    previous = ch.c;
    // Spaces count towards the width only once something follows them, so trailing ones do not
    // disturb alignment.
    line.width = ch.c == U' ' ? line.width : pen;
    if (line.align == TextAlign::Default && ch.align != TextAlign::Default) line.align = ch.align;
  }
  // Runs for empty text too, which therefore has one line and a height.
  close(chars.size());

  float boxWidth = maxWidth;
  if (boxWidth <= 0.0f)
    for (const Line& l : lines) boxWidth = std::max(boxWidth, l.width);
  int limit = std::max(0, label.maxVisibleCharacters);
  float baseline = 0.0f, bottom = 0.0f;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Line& l = lines[k];
    l.ascent = base->ascent;
    l.descent = base->descent;
    l.skip = base->lineSkip;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      l.ascent = std::max(l.ascent, chars[i].face->ascent);
      l.descent = std::max(l.descent, chars[i].face->descent);
      l.skip = std::max(l.skip, chars[i].face->lineSkip);
    }
    if (k == 0) {
      baseline = -l.ascent;
    } else {
      // Example for the font's own spacing: a baseline of -15, ascents of 15 and a skip of 19 give
      // -15 + 15 - 19 - 15 = -34.
      const Line& before = lines[k - 1];
      // The font's own spacing goes from the line above's top by its skip to this line's ascent;
      // a set line height goes baseline to baseline, kept on whole pixels.
      baseline = before.next.kind == LineHeight::Kind::Normal
                     ? baseline + before.ascent - before.skip - l.ascent
                     : std::round(baseline - before.next.Advance(before.skip, scale));
    }
    TextAlign align = l.align != TextAlign::Default ? l.align
                      : label.alignment == Label::Alignment::Center ? TextAlign::Center
                      : label.alignment == Label::Alignment::Right  ? TextAlign::Right
                                                                    : TextAlign::Left;
    float offset = align == TextAlign::Center ? std::floor((boxWidth - l.width) * 0.5f)
                   : align == TextAlign::Right ? std::floor(boxWidth - l.width)
                                               : 0.0f;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      // Characters count in text order, line breaks included, as the label counts them.
      if (static_cast<int>(i) >= limit) break;
      const Char& ch = chars[i];
      // With raster false, glyphs not yet in the atlas have page -1 and give no quad, though the
      // size is still complete.
      const AtlasGlyph& g = fonts.Glyph(*ch.face, ch.c, raster);
      if (g.page < 0) continue;
      float x = std::floor(offset + ch.x + g.left), y = baseline + g.top;
      out.quads.push_back({x, y - g.height, x + g.width, y, g.u0, g.v0, g.u1, g.v1, ch.color, g.page});
    }
    bottom = std::max(bottom, l.descent - baseline);
    out.size.x = std::max(out.size.x, l.width);
  }
  out.size.y = bottom;
  return out;
}

}  // namespace Orv::Engine::Desktop
