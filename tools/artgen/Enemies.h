#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// A creature for the field and battle billboards: a body shape with its colours, eyes, mouth
// and extras, standing on the bottom of the unit square facing the viewer.
struct Creature {
  std::string body;
  Color color, accent, eyeColor;
  std::string eyes, mouth, outfit, weapon;
  bool crown = false, horns = false;
  float scale = 1.0f;
  uint64_t seed = 0;
};

const std::vector<std::string>& CreatureBodies();
Creature ReadCreature(Fields& fields, uint64_t seed);
void DrawCreature(Painter& painter, const Creature& creature);

}  // namespace Orv::Tools::Art
