#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// A floor or wall texture that tiles seamlessly: every pattern wraps at the picture's edges.
struct TileStyle {
  std::string pattern;
  Color color, color2, accent;
  int cells = 8;
  float roughness = 1.0f;
  uint64_t seed = 0;
};

const std::vector<std::string>& TilePatterns();
TileStyle ReadTile(Fields& fields, uint64_t seed);
void DrawTile(Canvas& canvas, const TileStyle& style);

}  // namespace Orv::Tools::Art
