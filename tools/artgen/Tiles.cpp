/*
 * Draws material textures from a handful of style values and lights them as shallow relief.
 * ReadTile fills a TileStyle from recipe fields, DrawTile samples it over a grid, and Eval sends
 * each sample to the function for the named pattern. Those functions take their randomness from
 * one seeded Pattern and return a Surface of colour and height. Lighting waits until the whole
 * grid exists, because each sample is compared with its right and lower neighbours. The same style
 * and picture size give the same picture.
 */
#include "tools/artgen/Tiles.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

// These names must match the strings tested in Eval: a name added only here would be accepted by
// ReadTile and drawn as metal.
const std::vector<std::string> kPatterns{"bricks", "stones", "planks", "tiles", "grass", "dirt",
                                         "sand",   "rock",   "water",  "lava",  "metal"};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The edges may be given in falling order, which turns the ramp round: SmoothStep(0.07, 0.03, x)
// is 0 at x = 0.07 and 1 at x = 0.03. They must differ, since b - a is the divisor.
float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3.0f - 2.0f * t);
}
// The % operator keeps the sign of i, so the second step lifts negatives into 0..n-1: Wrap(-1, 8)
// is (-1 + 8) % 8 = 7. n must be above zero.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Noise and cells that repeat over the unit square, so textures tile.
class Pattern {
 public:
  explicit Pattern(uint64_t seed) : m_seed(seed) {}

  // A repeatable value for a lattice point; different salts give unrelated values at the same
  // point. Changing a constant or a salt changes the look of existing recipes even though their
  // seeds stay the same.
  float Hash(int x, int y, int salt = 0) const {
    uint64_t h = m_seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(static_cast<uint32_t>(y)) * 0xC2B2AE3D27D4EB4Full) ^
                 (static_cast<uint64_t>(static_cast<uint32_t>(salt)) * 0x165667B19E3779F9ull);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and always below
    // 1.
    return static_cast<float>(h >> 40) / 16777216.0f;
  }

  // Value noise with `period` lattice cells across the unit square.
  float Noise(float u, float v, int period, int salt = 0) const {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This fade curve has zero slope at both ends of a cell, so no creases show along the lattice
    // lines.
    const float sx = fx * fx * fx * (fx * (fx * 6.0f - 15.0f) + 10.0f), sy = fy * fy * fy * (fy * (fy * 6.0f - 15.0f) + 10.0f);
    // Wrapping the corner indices makes lattice column `period` the same as column 0, which joins
    // the noise at u = 0 and u = 1.
    auto at = [&](int i, int j) { return Hash(Wrap(i, period), Wrap(j, period), salt); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
  }

  // Each octave doubles the lattice and halves the weight. Dividing by the summed weights keeps
  // the result in 0..1: two octaves weigh 0.5 and 0.25, and norm is 0.75. At least one octave is
  // needed, or this divides zero by zero. Octave o uses salt + o, so a call takes up a run of
  // salts.
  float Fbm(float u, float v, int period, int octaves, int salt = 0) const {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
      sum += Noise(u, v, period << o, salt + o) * amp;
      norm += amp;
      amp *= 0.5f;
    }
    return sum / norm;
  }

  struct Cell {
    float f1, f2;  // distances to the nearest and second nearest point, in cell units
    int id;
  };
  // Each cell holds one point, kept between 0.15 and 0.85 of the cell so that points don't crowd
  // together. The 3 by 3 block around the sample is searched for the two nearest.
  Cell Cells(float u, float v, int n, int salt = 0) const {
    const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // 9 is further than any point in the searched block can be, so the first one tested always
    // replaces it.
    Cell best{9.0f, 9.0f, 0};
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) {
        const int gx = cx + i, gy = cy + j;
        // The hash and id use the wrapped cell while the distance uses the unwrapped one. A cell
        // cut by the picture's edge so keeps its point, id and tone on both sides.
        const int wx = Wrap(gx, n), wy = Wrap(gy, n);
        const float px = static_cast<float>(gx) + 0.15f + 0.7f * Hash(wx, wy, salt);
        const float py = static_cast<float>(gy) + 0.15f + 0.7f * Hash(wx, wy, salt + 101);
        const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
        if (d < best.f1) {
          // The old nearest point becomes the second nearest, so this has to come before f1 is
          // overwritten.
          best.f2 = best.f1;
          best.f1 = d;
          best.id = wy * n + wx;
        } else if (d < best.f2) {
          best.f2 = d;
        }
      }
    return best;
  }

 private:
  uint64_t m_seed;
};

struct Surface {
  Color color;
  float height;  // 0 low (mortar, cracks) .. 1 high
};

Color Vary(Color c, float amount) { return Tone(c, amount); }

Surface Bricks(const Pattern& n, const TileStyle& s, float u, float v) {
  const int rows = s.cells;
  const float y = v * static_cast<float>(rows);
  const int row = static_cast<int>(std::floor(y));
  // Half as many bricks across as rows: 8 rows give 4 bricks. A single row would give 0, hence the
  // lower limit.
  const int perRow = std::max(1, rows / 2);
  // Odd rows shift by half a brick. There x can pass perRow, and wrapping col for the tone below
  // gives the brick cut at the right edge the same tone as its other half on the left.
  const float x = u * static_cast<float>(perRow) + (row % 2 == 0 ? 0.0f : 0.5f);
  const int col = static_cast<int>(std::floor(x));
  const float lx = (x - static_cast<float>(col) - 0.5f) * 2.0f, ly = y - static_cast<float>(row) - 0.5f;
  const float m = 0.07f;
  const float dx = std::fabs(lx) - (1.0f - m * 2.0f), dy = std::fabs(ly) - (0.5f - m);
  // Below zero inside the brick and above zero in the mortar. The bevel climbs from the brick's
  // edge to full height 0.08 further in.
  const float d = std::max(dx * 0.5f, dy);
  const float bevel = SmoothStep(0.0f, 0.08f, -d);
  const float grain = n.Fbm(u, v, 16, 4, 3);
  const float tone = (n.Hash(Wrap(col, perRow), Wrap(row, rows), 7) - 0.5f) * 0.25f;
  const Color brick = Vary(s.color, tone + (grain - 0.5f) * 0.35f * s.roughness);
  const Color mortar = Vary(s.color2, (grain - 0.5f) * 0.3f);
  return {Mix(mortar, brick, bevel), bevel * (0.85f + grain * 0.15f)};
}

Surface Stones(const Pattern& n, const TileStyle& s, float u, float v) {
  const auto c = n.Cells(u, v, s.cells);
  // Zero on the border between two cells, where both points are equally far away, and growing
  // towards the stone's middle. Up to 0.04 is all gap, from 0.2 on all stone.
  const float edge = c.f2 - c.f1;
  const float stone = SmoothStep(0.04f, 0.2f, edge);
  const float grain = n.Fbm(u, v, 16, 4, 5);
  const float tone = (n.Hash(c.id, 0, 9) - 0.5f) * 0.35f;
  const Color rock = Vary(s.color, tone + (grain - 0.5f) * 0.3f * s.roughness);
  const Color gap = Vary(s.color2, (grain - 0.5f) * 0.3f);
  return {Mix(gap, rock, stone), stone * (0.7f + 0.3f * (1.0f - c.f1))};
}

Surface Planks(const Pattern& n, const TileStyle& s, float u, float v) {
  const int rows = s.cells;
  const float y = v * static_cast<float>(rows);
  const int row = static_cast<int>(std::floor(y));
  const float ly = y - static_cast<float>(row);
  // Two butt joints per plank row, wrapped so the pattern repeats.
  const float j1 = n.Hash(Wrap(row, rows), 0, 11), j2 = std::fmod(j1 + 0.35f + 0.3f * n.Hash(Wrap(row, rows), 1, 11), 1.0f);
  auto joint = [&](float j) {
    float d = std::fabs(u - j);
    // The shorter way round the edge counts: u = 0.02 and a joint at 0.98 are 0.04 apart, not
    // 0.96.
    return std::min(d, 1.0f - d);
  };
  // Scaled to plank heights and then doubled, so a butt joint shows half as wide as the gap
  // between rows.
  const float dj = std::min(joint(j1), joint(j2)) * static_cast<float>(rows) * 2.0f;
  const float gap = std::min({ly, 1.0f - ly, dj});
  const float board = SmoothStep(0.02f, 0.08f, gap);
  // The board outside the two joints runs across the picture's edge. With joints at 0.3 and 0.8, u
  // = 0.1 and u = 0.9 both get segment 0 and so the same tone.
  const int segment = (u > std::min(j1, j2) && u < std::max(j1, j2)) ? 1 : 0;
  const float grainLines = 0.5f + 0.5f * std::sin((ly * 9.0f + n.Fbm(u, v, 4, 3, 13) * 6.0f) * 3.14159f);
  const float fine = n.Fbm(u, v, 32, 3, 15);
  const float tone = (n.Hash(Wrap(row, rows), segment, 17) - 0.5f) * 0.3f;
  const Color wood = Vary(s.color, tone + (grainLines - 0.5f) * 0.18f * s.roughness + (fine - 0.5f) * 0.12f);
  return {Mix(s.color2, wood, board), board * (0.9f + grainLines * 0.1f)};
}

Surface Tiles(const Pattern& n, const TileStyle& s, float u, float v) {
  const float x = u * static_cast<float>(s.cells), y = v * static_cast<float>(s.cells);
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  const float lx = x - static_cast<float>(cx), ly = y - static_cast<float>(cy);
  // Distance to the nearest side of the tile, at most 0.5 in its centre; grout fills the first
  // 0.03.
  const float d = std::min({lx, 1.0f - lx, ly, 1.0f - ly});
  const float tile = SmoothStep(0.03f, 0.09f, d);
  const float grain = n.Fbm(u, v, 16, 3, 19);
  const Color face = (cx + cy) % 2 == 0 ? s.color : s.accent;
  const Color c = Vary(face, (grain - 0.5f) * 0.12f * s.roughness + (n.Hash(Wrap(cx, s.cells), Wrap(cy, s.cells), 21) - 0.5f) * 0.1f);
  return {Mix(s.color2, c, tile), tile};
}

Surface Grass(const Pattern& n, const TileStyle& s, float u, float v) {
  const float patches = n.Fbm(u, v, 4, 4, 23);
  const float blades = n.Noise(u, v * 0.5f, 96, 25);
  const float fine = n.Fbm(u, v, 32, 2, 27);
  Color c = Mix(s.color, s.color2, SmoothStep(0.35f, 0.7f, patches));
  c = Vary(c, (blades - 0.5f) * 0.4f * s.roughness + (fine - 0.5f) * 0.2f);
  const auto flowers = n.Cells(u, v, s.cells * 2, 29);
  // Roughly three cells in ten pass the hash test and bear a flower. Its colour is full within
  // 0.03 of the point and gone at 0.07, and the height returned below ignores it.
  if (flowers.f1 < 0.07f && n.Hash(flowers.id, 0, 31) > 0.7f) c = Mix(c, s.accent, SmoothStep(0.07f, 0.03f, flowers.f1));
  return {c, 0.5f + blades * 0.5f};
}

Surface Dirt(const Pattern& n, const TileStyle& s, float u, float v) {
  const float grain = n.Fbm(u, v, 8, 5, 33);
  Color c = Vary(s.color, (grain - 0.5f) * 0.45f * s.roughness);
  const auto pebbles = n.Cells(u, v, s.cells * 2, 35);
  const float r = 0.12f + 0.15f * n.Hash(pebbles.id, 0, 37);
  // Full inside r - 0.05 and gone at r: a pebble with r = 0.2 is solid to 0.15. Its tone uses
  // another hash, so size and shade vary independently.
  const float pebble = SmoothStep(r, r - 0.05f, pebbles.f1);
  c = Mix(c, Vary(s.color2, (n.Hash(pebbles.id, 1, 37) - 0.5f) * 0.3f), pebble);
  return {c, grain * 0.5f + pebble * 0.5f};
}

Surface Sand(const Pattern& n, const TileStyle& s, float u, float v) {
  const float grain = n.Fbm(u, v, 16, 4, 39);
  // 6.2832 is one full turn, so `cells` counts whole ripples from top to bottom and the two edges
  // meet. The noise bends the ripples by up to one and a half waves.
  const float ripple = 0.5f + 0.5f * std::sin((v * static_cast<float>(s.cells) + n.Fbm(u, v, 2, 3, 41) * 1.5f) * 6.2832f);
  const Color c = Vary(Mix(s.color, s.color2, ripple * 0.5f), (grain - 0.5f) * 0.2f * s.roughness);
  return {c, ripple * 0.6f + grain * 0.4f};
}

Surface Rock(const Pattern& n, const TileStyle& s, float u, float v) {
  const float base = n.Fbm(u, v, 4, 5, 43);
  // Folding the noise about its middle makes sharp crests: 0.5 gives 1, while 0.2 and 0.8 both
  // give 0.4.
  const float ridges = 1.0f - std::fabs(n.Fbm(u, v, 8, 4, 45) * 2.0f - 1.0f);
  const auto cracks = n.Cells(u, v, s.cells, 47);
  const float crack = SmoothStep(0.02f, 0.1f, cracks.f2 - cracks.f1);
  const float strata = 0.5f + 0.5f * std::sin((v * 6.0f + base * 2.0f) * 6.2832f);
  Color c = Mix(s.color, s.color2, strata * 0.4f + (1.0f - ridges) * 0.3f);
  c = Vary(c, (base - 0.5f) * 0.4f * s.roughness);
  c = Mix(Tone(s.color2, -0.5f), c, crack);
  // The crack factor pulls the height to 0 along cell borders, so the lighting shows them as
  // grooves.
  return {c, (ridges * 0.6f + base * 0.4f) * crack};
}

Surface Water(const Pattern& n, const TileStyle& s, float u, float v) {
  const float depth = n.Fbm(u, v, 4, 4, 49);
  // The noise nudges u by less than 0.05 to make the cell borders waver. It may push u past 1,
  // which Cells handles by wrapping.
  const auto caustic = n.Cells(u + n.Fbm(u, v, 4, 2, 51) * 0.05f, v, s.cells, 53);
  const float line = SmoothStep(0.12f, 0.0f, caustic.f2 - caustic.f1);
  Color c = Mix(s.color2, s.color, depth);
  c = Mix(c, s.accent, line * 0.6f);
  return {c, depth * 0.3f + line * 0.2f};
}

Surface Lava(const Pattern& n, const TileStyle& s, float u, float v) {
  const auto plates = n.Cells(u, v, s.cells, 55);
  const float edge = plates.f2 - plates.f1;
  const float crust = SmoothStep(0.05f, 0.22f, edge);
  const float grain = n.Fbm(u, v, 16, 4, 57);
  // Hottest on the border itself, where the accent is full, and back to the main colour 0.12 away.
  // The crust starts to cover it from 0.05, and its height keeps the plates above the glow.
  const Color hot = Mix(s.color, s.accent, SmoothStep(0.12f, 0.0f, edge));
  const Color rock = Vary(s.color2, (grain - 0.5f) * 0.4f + (n.Hash(plates.id, 0, 59) - 0.5f) * 0.2f);
  return {Mix(hot, rock, crust), crust * (0.7f + grain * 0.3f)};
}

Surface Metal(const Pattern& n, const TileStyle& s, float u, float v) {
  // Four cells make one plate, so the default 8 gives 2 by 2 plates; values below 4 still give
  // one.
  const int plates = std::max(1, s.cells / 4);
  const float x = u * static_cast<float>(plates), y = v * static_cast<float>(plates);
  const float lx = x - std::floor(x), ly = y - std::floor(y);
  const float seam = SmoothStep(0.01f, 0.04f, std::min({lx, 1.0f - lx, ly, 1.0f - ly}));
  const float brushed = n.Noise(u, v * 0.02f, 128, 61) * 0.5f + n.Fbm(u, v, 8, 3, 63) * 0.5f;
  Color c = Vary(s.color, (brushed - 0.5f) * 0.25f * s.roughness);
  float height = seam;
  for (float cx : {0.08f, 0.92f})
    for (float cy : {0.08f, 0.92f}) {
      const float d = std::sqrt((lx - cx) * (lx - cx) + (ly - cy) * (ly - cy));
      const float rivet = SmoothStep(0.045f, 0.03f, d);
      c = Mix(c, Tone(s.accent, (0.04f - d) * 8.0f), rivet);
      height = std::max(height, 1.0f + rivet * 0.5f - (d / 0.045f) * rivet * 0.5f);
    }
  return {Mix(s.color2, c, seam), height};
}

// Coordinates are brought into 0..1 first, because Planks compares u directly with its joint
// positions. Metal has no test of its own and takes whatever the others leave.
Surface Eval(const Pattern& n, const TileStyle& s, float u, float v) {
  u -= std::floor(u);
  v -= std::floor(v);
  const std::string& p = s.pattern;
  if (p == "bricks") return Bricks(n, s, u, v);
  if (p == "stones") return Stones(n, s, u, v);
  if (p == "planks") return Planks(n, s, u, v);
  if (p == "tiles") return Tiles(n, s, u, v);
  if (p == "grass") return Grass(n, s, u, v);
  if (p == "dirt") return Dirt(n, s, u, v);
  if (p == "sand") return Sand(n, s, u, v);
  if (p == "rock") return Rock(n, s, u, v);
  if (p == "water") return Water(n, s, u, v);
  if (p == "lava") return Lava(n, s, u, v);
  return Metal(n, s, u, v);
}

}  // namespace

const std::vector<std::string>& TilePatterns() { return kPatterns; }

TileStyle ReadTile(Fields& f, uint64_t seed) {
  TileStyle s;
  s.pattern = f.Choice("pattern", "", kPatterns);
  s.color = ReadColor(f, "color", "#8a7a6a");
  s.color2 = ReadColor(f, "color2", "#4a4038");
  s.accent = ReadColor(f, "accent", "#d8c8a8");
  // The lower limit matters beyond looks: the patterns use this count as a divisor in Wrap, where
  // zero is undefined.
  s.cells = f.Integer("cells", 8, 1, 64);
  s.roughness = f.Number("roughness", 1.0f, 0.0f, 3.0f);
  // The default seed keeps only its low 31 bits, so it fits a non-negative int and the range
  // allowed here.
  s.seed = static_cast<uint64_t>(f.Integer("seed", static_cast<int>(seed & 0x7FFFFFFF), 0, 0x7FFFFFFF));
  return s;
}

void DrawTile(Canvas& canvas, const TileStyle& s) {
  const Pattern noise(s.seed);
  // Two by two samples a pixel; the surface is sampled once on that grid and lit from the
  // slopes between neighbouring samples, wrapping at the edges like the pattern does.
  constexpr int kSamples = 2;
  // A 256 by 256 picture makes a 512 by 512 grid. Storing it means each sample's pattern is worked
  // out once, though lighting reads it up to three times.
  const int w = canvas.width() * kSamples, h = canvas.height() * kSamples;
  std::vector<Surface> grid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          Eval(noise, s, (static_cast<float>(x) + 0.5f) / static_cast<float>(w), (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
  auto at = [&](int x, int y) -> const Surface& {
    return grid[static_cast<std::size_t>(Wrap(y, h)) * static_cast<std::size_t>(w) + static_cast<std::size_t>(Wrap(x, w))];
  };
  // The bumps keep their steepness whatever the picture's size.
  const float k = 0.008f * static_cast<float>(canvas.height());
  for (int py = 0; py < canvas.height(); ++py)
    for (int px = 0; px < canvas.width(); ++px) {
      float r = 0.0f, g = 0.0f, b = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const int x = px * kSamples + sx, y = py * kSamples + sy;
          const Surface& here = at(x, y);
          // The normal leans away from rising ground: where height grows to the right nx is
          // negative, which faces the light on the left.
          float nx = -(at(x + 1, y).height - here.height) * k, ny = -(at(x, y + 1).height - here.height) * k, nz = 1.0f;
          const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
          nx /= len, ny /= len, nz /= len;
          // Light from the upper left.
          const float light = std::max(0.0f, nx * -0.45f + ny * -0.55f + nz * 0.7f);
          // Flat ground at height 0.5 gets light 0.7 and shade 0.55 + 0.455 = 1.005, so it keeps
          // nearly its own colour. Higher spots come out a little brighter and lower ones darker.
          const float shade = 0.55f + 0.65f * light + (here.height - 0.5f) * 0.15f;
          // Bright samples are blended towards white, since multiplying past 1 would clip channels
          // one by one and shift the hue.
          const Color c = shade >= 1.0f ? Mix(here.color, Color{1, 1, 1, 1}, std::min(shade - 1.0f, 0.5f))
                                        : Color{here.color.r * shade, here.color.g * shade, here.color.b * shade, 1.0f};
          r += Clamp01(c.r), g += Clamp01(c.g), b += Clamp01(c.b);
        }
      const float n = 1.0f / static_cast<float>(kSamples * kSamples);
      // The mean of the four samples is stored with alpha 1, so the texture is opaque even if the
      // recipe's colours are not.
      canvas.Set(px, py, {r * n, g * n, b * n, 1.0f});
    }
}

}  // namespace Orv::Tools::Art
