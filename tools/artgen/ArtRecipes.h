#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Font.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// What drawing a recipe needs besides the recipe itself.
struct ArtLibrary {
  const Font& font;
  // Another recipe by "folder/id" (a story frame showing a hero's look), or nullptr.
  std::function<const Recipe*(const std::string&)> find;
  int maxSide = 2048;  // the largest width or height of a picture, asked for or by default
};

struct Picture {
  std::string path;  // relative to the output folder: "<folder>/<id>.png"
  Canvas canvas;
};

// The pictures of one recipe (an icon recipe with "qualities" makes one per quality, named
// "<id>_<quality>"). Throws RecipeError naming the field at fault.
std::vector<Picture> MakePictures(const Recipe& recipe, const ArtLibrary& library);

// Every kind a recipe may name.
const std::vector<std::string>& PictureKinds();

}  // namespace Orv::Tools::Art
