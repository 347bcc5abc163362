#pragma once
#include "tools/artgen/ArtRecipes.h"

namespace Orv::Tools::Art {

// A picture-story frame: layers drawn in order over the whole picture (sky, hills, buildings,
// trees, heroes standing, creatures, captions, plain shapes). A hero or creature layer names
// the portrait or enemy recipe whose look it shows ("from": "portraits/dorvan").
void DrawStory(Painter& painter, const nlohmann::json& layers, const std::string& where, float aspect,
               const ArtLibrary& library, uint64_t seed);

}  // namespace Orv::Tools::Art
