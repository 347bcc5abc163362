#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Font.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// An item icon: the item drawn by its kind in its colours over a background of its quality.
struct IconStyle {
  std::string icon;
  std::string symbol;  // for the "symbol" kind: the emblem of an ability, status or talent
  std::string mark;    // a small corner sign: up, down, plus or none
  Color color, accent;
  bool hasColor = false, hasAccent = false;  // else the kind's own colours
  std::string glyph;
  Color glyphColor;
  uint64_t seed = 0;
};

const std::vector<std::string>& IconKinds();
const std::vector<std::string>& IconSymbols();
IconStyle ReadIcon(Fields& fields, uint64_t seed);
// The unit square; `quality` is one of QualityNames().
void DrawIcon(Painter& painter, const IconStyle& style, const std::string& quality, const Font& font);

}  // namespace Orv::Tools::Art
