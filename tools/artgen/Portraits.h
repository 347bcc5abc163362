#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Font.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// A hero's look: face, hair, eyes and clothes, each a named style with its colour. The same
// look draws the menu portrait (a bust on its background) and, in picture stories, the hero
// standing.
struct Look {
  Color background, accent, skin, hairColor, eyeColor, outfitColor, trimColor, headwearColor, glyphColor;
  std::string face, hair, eyes, brows, mouth, beard, outfit, headwear, glyph;
  std::vector<std::string> extras;
};

Look ReadLook(Fields& fields);

// The bust on its framed background, in the unit square.
void DrawPortrait(Painter& painter, const Look& look, const Font& font);
// The hero standing in the unit square, feet on its bottom edge, no background.
void DrawPerson(Painter& painter, const Look& look);

}  // namespace Orv::Tools::Art
