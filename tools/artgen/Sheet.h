#pragma once
#include <vector>

#include "tools/artgen/ArtRecipes.h"

namespace Orv::Tools::Art {

// Every picture as a labelled thumbnail on one page (docs/art.png), to look the art over at once.
Canvas ContactSheet(const std::vector<Picture>& pictures, const Font& font);

}  // namespace Orv::Tools::Art
