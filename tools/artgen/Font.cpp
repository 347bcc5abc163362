/*
 * Turns a line of text into one polygon shape, using FreeType for the glyph outlines. Text decodes
 * one code point at a time, loads its glyph and has FreeType call the four callbacks below, which
 * append points to shared contours through a Walk. Curves are cut into straight pieces on the way.
 * Once the whole line is gathered, Text measures its ink and moves, scales and flips the points
 * into picture space.
 */
#include "tools/artgen/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <stdexcept>
#include <vector>

namespace Orv::Tools::Art {

struct Font::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {

using Contours = std::vector<std::vector<Vec2>>;

// State handed through FreeType's void pointer. `pen` is the end of the last segment, which the
// curve callbacks need because FreeType passes only the control and end points.
struct Walk {
  Contours* contours;
  Vec2 pen;
  float x = 0.0f;  // the glyph's pen position along the line, in font units
};

Vec2 At(const Walk& w, const FT_Vector* v) {
  return {static_cast<float>(v->x) + w.x, static_cast<float>(v->y)};
}

int MoveTo(const FT_Vector* to, void* user) {
  auto& w = *static_cast<Walk*>(user);
  w.contours->emplace_back();
  w.pen = At(w, to);
  w.contours->back().push_back(w.pen);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto& w = *static_cast<Walk*>(user);
  w.pen = At(w, to);
  if (!w.contours->empty()) w.contours->back().push_back(w.pen);
  return 0;
}

constexpr int kCurveSteps = 8;

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& w = *static_cast<Walk*>(user);
  const Vec2 p0 = w.pen, p1 = At(w, control), p2 = At(w, to);
  // Starts at 1 because the start point is already in the contour; i = 8 gives t = 1, which lands
  // exactly on p2.
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps, u = 1.0f - t;
    if (!w.contours->empty())
      w.contours->back().push_back({u * u * p0.x + 2.0f * u * t * p1.x + t * t * p2.x,
                                    u * u * p0.y + 2.0f * u * t * p1.y + t * t * p2.y});
  }
  w.pen = p2;
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto& w = *static_cast<Walk*>(user);
  const Vec2 p0 = w.pen, p1 = At(w, c1), p2 = At(w, c2), p3 = At(w, to);
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps, u = 1.0f - t;
    const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
    if (!w.contours->empty())
      w.contours->back().push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  w.pen = p3;
  return 0;
}

// The next code point of UTF-8 text; a malformed byte reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i++]);
  // For the bytes 0xC3 0xA9 the first gives extra = 1 and cp = 0x03, the second adds 0x29, so cp =
  // 0xE9.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
  while (extra-- > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

}  // namespace

Font::Font(const std::filesystem::path& file) : m_library(new Library) {
  if (FT_Init_FreeType(&m_library->library) != 0) {
    delete m_library;
    throw std::runtime_error("the font library does not start");
  }
  if (FT_New_Face(m_library->library, file.string().c_str(), 0, &m_library->face) != 0) {
    // The destructor does not run when a constructor throws, so what was acquired is released
    // here.
    FT_Done_FreeType(m_library->library);
    delete m_library;
    throw std::runtime_error(file.string() + ": cannot be read as a font");
  }
}

Font::~Font() {
  FT_Done_Face(m_library->face);
  FT_Done_FreeType(m_library->library);
  delete m_library;
}

std::filesystem::path Font::DefaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

ShapeRef Font::Text(std::string_view text, Vec2 center, float height) const {
  Contours contours;
  Walk walk{&contours, {}, 0.0f};
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;
  FT_Face face = m_library->face;
  // Loading a glyph overwrites the face's single glyph slot, so one call at a time may use it.
  std::lock_guard lock(m_mutex);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    const FT_UInt glyph = FT_Get_Char_Index(face, cp);
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
    // A space has no contours, yet its advance still moves the next glyph along.
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
    walk.x += static_cast<float>(face->glyph->advance.x);
  }
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& c : contours)
    for (const auto& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  if (contours.empty()) return Polygons({});
  // Font units run up; pictures run down.
  const float scale = height / static_cast<float>(face->units_per_EM);
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // With 2000 units per em and height 0.5, scale is 0.00025, so a point 400 units above the ink's
  // middle lands 0.1 above center.y.
  for (auto& c : contours)
    for (auto& p : c) p = {center.x + (p.x - cx) * scale, center.y - (p.y - cy) * scale};
  return Polygons(std::move(contours));
}

}  // namespace Orv::Tools::Art
